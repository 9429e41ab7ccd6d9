/*
 * Keeps key-item pairs in the order they were added and serves them to scripts as the platform's
 * dictionary component. m_entries holds the pairs in that order, which keys() and items() both
 * follow so their places line up, and m_index maps each key to its entry so lookups and removals
 * need no scan. The two are always changed together.
 */
#include "platform/components/dictionary/dictionarycomponent.h"
#include "platform/components/componentvocabulary.h"

#include "platform/automation/componentregistry.h"

DictionaryComponent::DictionaryComponent(QObject *parent)
    : QObject(parent)
{
}

bool DictionaryComponent::add(const QString &key, const QVariant &item)
{
    // A key already present is refused and keeps its old item.
    if (m_index.contains(key))
        return false;
    // The list is inserted into first so its position can be stored under the key.
    m_index.insert(key, m_entries.insert(m_entries.end(), {key, item}));
    return true;
}

QVariant DictionaryComponent::item(const QString &key) const
{
    const auto found = m_index.constFind(key);
    return found == m_index.cend() ? QVariant() : (*found)->value;
}

void DictionaryComponent::setItem(const QString &key, const QVariant &item)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        add(key, item);
    else
        (*found)->value = item;
}

bool DictionaryComponent::exists(const QString &key) const
{
    return m_index.contains(key);
}

QVariantList DictionaryComponent::keys() const
{
    QVariantList keys;
    keys.reserve(count());
    for (const Entry &entry : m_entries)
        keys.append(entry.key);
    return keys;
}

QVariantList DictionaryComponent::items() const
{
    QVariantList items;
    items.reserve(count());
    for (const Entry &entry : m_entries)
        items.append(entry.value);
    return items;
}

bool DictionaryComponent::remove(const QString &key)
{
    const auto found = m_index.constFind(key);
    if (found == m_index.cend())
        return false;
    // The entry goes before its index record, whose stored position is still needed to find it.
    m_entries.erase(*found);
    m_index.erase(found);
    return true;
}

void DictionaryComponent::removeAll()
{
    m_index.clear();
    m_entries.clear();
}

void registerDictionaryComponent()
{
    // Each creation under the dictionary ProgID gets a new, empty instance.
    ComponentRegistry::add(ProgId::dictionary, [] { return new DictionaryComponent; });
}
