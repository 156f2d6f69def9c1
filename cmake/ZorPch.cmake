# Precompiled headers for the heavy headers every source includes. Core targets
# get the core list only: a widget or Gui header there would hide the missing
# include path that keeps widgets out of core code.
set(ZOR_PCH_CORE_HEADERS
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QByteArray>
  <QObject> <QDateTime> <QFile> <memory> <functional> <vector>)
set(ZOR_PCH_UI_HEADERS ${ZOR_PCH_CORE_HEADERS} <QWidget>)
