#pragma once

#include "platform/base/IniFile.h"
#include "platform/forms/Form.h"

class QComboBox;

/// Offers the databases that a connection INI lists, and leaves the choice in FValors.BaseDades.
class TFSeleccionGDB : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFSeleccionGDB(const QString& iniPath);

private:
    void OmpleCB();
    void choose();
    void editList();

    IniFile m_ini;
    QComboBox* m_databases;
};

/// Shows the chooser if the INI has a list of databases; false if it has none.
bool SeleccionaBaseDades(const QString& iniPath);
