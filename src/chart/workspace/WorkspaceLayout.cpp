#include "chart/workspace/WorkspaceLayout.h"

#include "core/session/Storage.h"
#include "platform/base/Text.h"
#include "platform/db/Connection.h"

namespace chart {

namespace {

const char* const NotesPage = "FramePC.AdvPageControl1";
const char* const MyVisits = "FramePC.frResumHC1.chkMisV";
const char* const MySpeciality = "FramePC.frResumHC1.chkMiEsp";
const char* const InCourse = "FramePC.frResumHC1.chkEnCurs";

QString key(int user)
{
    return "FGestio_Visites_" + QString::number(user);
}

QString flag(bool on)
{
    return on ? "True" : "False";
}

}  // namespace

WorkspaceLayout readLayout(const QString& text, WorkspaceLayout layout)
{
    const QStringList items = splitCommaText(text);
    for (qsizetype item = 0; item + 1 < items.size(); item += 2) {
        const QString& name = items[item];
        const QString& value = items[item + 1];
        if (name == NotesPage)
            layout.notesPage = std::max(0, value.toInt());
        else if (name == MyVisits)
            layout.myVisits = value == "True";
        else if (name == MySpeciality)
            layout.mySpeciality = value == "True";
        else if (name == InCourse)
            layout.inCourse = value == "True";
    }
    return layout;
}

QString layoutText(const WorkspaceLayout& layout)
{
    return joinCommaText({NotesPage, QString::number(layout.notesPage), MyVisits, flag(layout.myVisits), MySpeciality,
                          flag(layout.mySpeciality), InCourse, flag(layout.inCourse)});
}

WorkspaceLayout userLayout(db::Connection& db, int user)
{
    const bool everything =
        db.selectValue("select first 1 valor_boolea from parametres_generals where acronim = 'CURSCLINIC_VEURETOT'")
            .toInt() == 1;
    const WorkspaceLayout defaults{.myVisits = !everything, .mySpeciality = !everything, .inCourse = !everything};
    return readLayout(core::storedText(db, key(user)).value_or(QString()), defaults);
}

void storeUserLayout(db::Connection& db, int user, const WorkspaceLayout& layout)
{
    core::storeText(db, key(user), layoutText(layout));
}

}  // namespace chart
