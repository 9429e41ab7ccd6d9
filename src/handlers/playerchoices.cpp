/*
 * Reads and writes single values of an ini file in the program directory. The file is opened anew
 * on every call, so nothing is cached between calls.
 */
#include "handlers/playerchoices.h"

#include "platform/toolkit/inifile.h"
#include "platform/toolkit/programdirectory.h"

QString playerChoicesPath()
{
    return programDirectory() + QStringLiteral("/quorin.ini");
}

QByteArray readPlayerChoice(QByteArrayView section, QByteArrayView key)
{
    const IniFile file(playerChoicesPath());
    return file.value(section, key);
}

bool writePlayerChoice(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    IniFile file(playerChoicesPath());
    // The save runs only when setValue succeeded. If either step fails, the result is false.
    return file.setValue(section, key, value) && file.save();
}
