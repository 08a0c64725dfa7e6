#pragma once
// A small named store of texts under keys that outlives the app: kept as one file in the storage folder and
// written out whole, atomically, on each write.

#include <QMap>
#include <QString>

#include <optional>

namespace platform
{

class KeyValueStore
{
public:
    // The name is the app's own (letters, digits, '_' and '-'); a store of any other name holds nothing and
    // writes nothing.
    explicit KeyValueStore(QString name);

    std::optional<QString> Value(const QString& key) const;
    // Stores the value and writes the store out at once; false when the write failed.
    bool SetValue(const QString& key, const QString& value);
    // Writes the store out as it stands.
    bool Flush() const;

private:
    QString FileName() const;

    QString m_strName;
    QMap<QString, QString> m_values;
};

} // namespace platform
