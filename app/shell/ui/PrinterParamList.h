#pragma once
#include "ui/UiOnly.h"
// The application's printer table: the stored printer settings of every print
// function ("PrinterParam\<function>" in the user's profile), the default
// printer's settings, and a working copy handed to the print functions.

#include "foundation/appbase/PrinterParam.h"

#include <QMap>
#include <QString>

class CPrinterParamList
{
public:
    // Reads the default printer and every stored function's settings.
    void Load();
    // Writes every function's settings and empties the table.
    void Save();

    // The function's settings (the default printer's for an empty or unknown
    // key), copied into the working copy, which is returned.
    PrinterParam* GetPrinterParam(const QString& key);
    void SetPrinterParam(const QString& key, const PrinterParam& param);
    PrinterParam& GetDefault() { return m_default; }
    bool Contains(const QString& key) const { return m_params.contains(key); }

private:
    QMap<QString, PrinterParam> m_params;
    PrinterParam m_default;
    PrinterParam m_work;
};
