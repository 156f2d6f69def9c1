# Precompiled headers for the heavy Qt and GoogleTest headers every source includes.
set(ZOR_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QByteArray>
  <QObject> <QWidget> <QDateTime> <QFile> <memory> <functional> <vector>)
