#pragma once
// Facts about the file that commands' states are decided from (is there a
// singles competition, a late entry, an unprinted callable game): each read
// once when first asked and kept until the next change announcement reaches
// the view that keeps them. The main window asks every command's state four
// times a second; it must not read the file each time.

#include <QHash>
#include <QString>
#include <QVariant>

namespace zor::kit {

class CCommandFacts
{
public:
    // The fact named key: read() the first time, then what it said.
    template <class Read> auto Get(const QString& key, Read read) -> decltype(read())
    {
        using Value = decltype(read());
        if (const auto it = m_facts.constFind(key); it != m_facts.constEnd())
            return it->template value<Value>();
        Value value = read();
        m_facts.insert(key, QVariant::fromValue(value));
        return value;
    }
    // A change was announced (any word, 0 included): every fact is read again when next asked.
    void Forget() { m_facts.clear(); }
    bool Empty() const { return m_facts.isEmpty(); }

private:
    QHash<QString, QVariant> m_facts;
};

}  // namespace zor::kit
