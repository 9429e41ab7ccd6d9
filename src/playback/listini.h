#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class ReportList;

// A report list in an INI file: "Rect" (Rows, Cols), "Setting" (the list's own properties, written for
// reference and never read back), "Cols" (WidthN and NameN for each column) and one section per row,
// named by the row index, with one key per column ("0", "1", ...).

// Writes the list over the file at `path` in one atomic save, each text as storableCell() gives it.
// Sections of rows beyond the current count stay from earlier saves; "Rows" says how many count. False,
// with the file left as it was, when a key could not be set or the file could not be written (or exists
// and could not be read, so that writing would destroy it).
bool saveListToIni(const ReportList &list, const QString &path);

// Appends the rows of the file at `path` to the list, adding columns up to the recorded count and taking
// each recorded column's width and title. Missing keys give empty cells, empty titles and width 0; a
// missing, empty or damaged file gives what it holds and nothing more: a "Rows" count beyond the last row
// section makes no empty rows.
void loadListFromIni(ReportList &list, const QString &path);

// A text as the file keeps it and gives it back: blanks at either end dropped, line breaks as spaces,
// invalid UTF-8 and NUL (which the file cannot hold) as U+FFFD. A list whose cells are put in this form
// reads the same from its file after a restart.
QByteArray storableCell(QByteArrayView text);
