#include "core/session/USeleccionGDB.h"

#include "core/session/UFValors.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"
#include "platform/os/Programs.h"

#include <QComboBox>

using namespace forms;

TFSeleccionGDB::TFSeleccionGDB(const QString& iniPath)
    : Dialog("FSeleccionGDB", tr("Selección de Base de Datos")), m_ini(iniPath), m_databases(named("CB", new QComboBox))
{
    m_databases->setMinimumWidth(340);
    m_databases->setProperty("keepsEnter", true);
    Column{
        label(tr("Base de datos")),
        Row{grow(m_databases), toolButton("dxButton2", tr("Editar la lista"), "document-edit", [this] { editList(); })},
        Buttons{acceptButton("dxButton1", tr("Conectar"), [this] { choose(); })},
    }
        .attachTo(this);
    OmpleCB();
}

void TFSeleccionGDB::OmpleCB()
{
    // The lines come in pairs: what to call a database, and where it is.
    const auto lines = m_ini.entries("LISTAGDB");
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        m_databases->addItem(lines[i].second, lines[i + 1].second);
    bool isNumber = false;
    const int last = m_ini.value("GDBACTIVA", "GDB", "0").toInt(&isNumber);
    m_databases->setCurrentIndex(isNumber ? last : -1);
}

void TFSeleccionGDB::choose()
{
    const QString database = m_databases->currentData().toString();
    if (database.isEmpty())
        return;
    m_ini.setValue("GDBACTIVA", "GDB", QString::number(m_databases->currentIndex()));
    FValors.BaseDades = database;
    accept();
}

void TFSeleccionGDB::editList()
{
    os::openFile(m_ini.path());
    reject();
}

bool SeleccionaBaseDades(const QString& iniPath)
{
    if (!IniFile(iniPath).hasSection("LISTAGDB"))
        return false;
    TFSeleccionGDB(iniPath).exec();
    return true;
}
