#include "admin/catalogues/CatalogueRules.h"

#include "admin/catalogues/CataloguePage.h"
#include "admin/catalogues/UHorarisBox.h"
#include "core/messages/Missatges.h"
#include "core/security/Passwords.h"
#include "core/security/Users.h"
#include "core/session/Auditoria.h"
#include "core/session/UFValors.h"
#include "listings/ULlistats.h"
#include "patients/record/Providers.h"
#include "patients/record/UHuecos.h"
#include "platform/imaging/Pictures.h"

#include <QHeaderView>
#include <QRandomGenerator>

using namespace forms;

namespace admin {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("TFTaules", text);
}

void setEditable(CataloguePage& page, const QString& field, bool editable)
{
    if (auto* control = qobject_cast<controls::Labelled*>(page.control(field)))
        control->setEditable(editable);
}

void refuse(const QString& text)
{
    Missatge(Msg::NotAllowed, strmsgt(1), text);
    throw Abort();
}

/// The first series from `first` that no company holds, or -1.
int freeSeries(db::Connection& db, int first)
{
    const db::Value found = db.selectValue("select first 1 registre from series_libres(:first)", {{"first", first}});
    return found.isNull() ? -1 : found.toInt();
}

bool seriesIssued(db::Connection& db, const QString& table, const db::Value& series)
{
    return !series.isNull() &&
           db.exists(QString("select 1 from %1 where serie = :serie").arg(table), {{"serie", series}});
}

/// A logo is kept no larger than 180 by 180 pixels, in proportion.
QByteArray fittedLogo(const QByteArray& edited)
{
    const QImage logo = imaging::decode(edited);
    if (logo.width() <= imaging::ThumbnailSide && logo.height() <= imaging::ThumbnailSide)
        return edited;
    return imaging::encodeJpeg(
        logo.scaled(imaging::thumbnailSize(logo.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

/// The company's logo, acquired through the image editor when the program has it.
QWidget* companyLogo(CataloguePage& page, std::function<void(bool editing)>& follow)
{
    data::Query& table = page.table;
    auto* view = new QLabel;
    view->setObjectName("imLogo");
    view->setFixedSize(184, 184);
    view->setAlignment(Qt::AlignCenter);
    view->setFrameShape(QFrame::StyledPanel);
    QPushButton* acquire = button("sbAdquirirLogo", tr("Adquirir logotipo"), "insert-image", [&page, &table] {
        if (const auto edited = patients::editPicture(&page, table["EMPLOGO"].toBytes(), tr("Logotipo Clínica")))
            table.set("EMPLOGO", fittedLogo(*edited));
    });
    QPushButton* remove =
        button("sbBorrarLogo", tr("Borrar logotipo"), "edit-delete", [&table] { table.set("EMPLOGO", db::Value()); });
    const auto show = [&table, view] {
        QPixmap logo;
        logo.loadFromData(table["EMPLOGO"].toBytes());
        view->setPixmap(logo);
    };
    table.afterScroll.add(&page, show);
    table.fieldChange.add(&page, [show](const data::Field& field) {
        if (field.name.compare("EMPLOGO", Qt::CaseInsensitive) == 0)
            show();
    });
    follow = [acquire, remove](bool editing) {
        acquire->setEnabled(editing);
        remove->setEnabled(editing);
    };
    QWidget* box = Group{tr("Logotipo"), Column{view, Row{acquire, remove}, stretch()}}.toWidget();
    box->setVisible(bool(patients::editPicture));
    return box;
}

}  // namespace

void addCompanyRules(CataloguePage& page)
{
    data::Query& table = page.table;
    db::Connection& db = table.connection();
    const auto choose = [&page, &table](const QString& invoices, const QString& credits) {
        TFHuecos dialog(&page);
        if (const int series = dialog.Mostrar("SERIES"); series > 0)
            table.set({{invoices, series}, {credits, series + 50}});
    };
    QPushButton* privateSeries =
        button("sbSerieFra", tr("Serie libre..."), "view-list-details", [=] { choose("SERIE_FRA", "SERIE_FRE"); });
    QPushButton* insurerSeries =
        button("sbSerieFraM", tr("Serie libre..."), "view-list-details", [=] { choose("SERIE_FRA_M", "SERIE_FRE_M"); });
    const controls::EditOptions series{.width = 4, .Editable = false};
    auto* staff = new data::Query(db,
                                  "select p.prfnomcomplert, p.activo from s_empreses_prf pf "
                                  "join s_professionals p on p.prfregistre = pf.prfregistre "
                                  "where pf.empregistre = :empregistre order by p.prfnomcomplert",
                                  &page);
    staff->setMaster(table);
    table.afterOpen.add(&page, [staff] { staff->open(); });
    auto followLogo = std::make_shared<std::function<void(bool)>>();
    QWidget* logo = companyLogo(page, *followLogo);
    Column{
        logo,
        Group{tr(" Serie Fact. Privados "),
              Row{new TDBEditLabel("eSerieFra", tr("Facturas"), table, "SERIE_FRA", series),
                  new TDBEditLabel("eSerieFre", tr("Rectificativas"), table, "SERIE_FRE", series), privateSeries}},
        Group{tr(" Serie Fact. Mutuas "),
              Row{new TDBEditLabel("eSerieFraM", tr("Facturas"), table, "SERIE_FRA_M", series),
                  new TDBEditLabel("eSerieFreM", tr("Rectificativas"), table, "SERIE_FRE_M", series), insurerSeries}},
        new controls::Labelled("lEmpObservacions", tr("Observaciones"),
                               new TRoundDBMemo("mEmpObservacions", table, "EMPOBSERVACIONS", 2)),
        grow(new TDadesGrid("DGProfessionals", staff,
                            {GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 24).stretch(),
                             GridColumn("ACTIVO", tr("Act."), 3).check()})),
    }
        .attachTo(page.side, 0);
    page.side->show();

    const auto follow = [&page, &table, &db, privateSeries, insurerSeries, followLogo] {
        (*followLogo)(table.isEditing());
        const bool initial = table["SISTEMA"].toInt() == 1;
        for (const char* field : {"EMPCODI", "EMPNIF", "EMPNOM", "ACTIVA"})
            setEditable(page, field, !initial);
        page.bar->EditControl = page.control(initial ? "EMPRAOSOCIAL" : "EMPCODI");
        const bool editing = table.isEditing();
        privateSeries->setEnabled(editing && !initial && !seriesIssued(db, "carregs", table.oldValue("SERIE_FRA")));
        insurerSeries->setEnabled(editing && !seriesIssued(db, "tarifes_factures", table.oldValue("SERIE_FRA_M")));
    };
    table.afterScroll.add(&page, follow);
    table.stateChange.add(&page, follow);
    table.newRecord.add(&page, [&table, &db] {
        const int invoices = freeSeries(db, 1), insurers = freeSeries(db, 30);
        table.set({{"SERIE_FRA", invoices},
                   {"SERIE_FRE", invoices < 0 ? -1 : invoices + 50},
                   {"SERIE_FRA_M", insurers},
                   {"SERIE_FRE_M", insurers < 0 ? -1 : insurers + 50}});
    });
    // Patients' and insurers' invoices both keep a company in use.
    table.beforeDelete.add(&page, [&table, &db] {
        if (table["SISTEMA"].toInt() == 1)
            refuse(strmsg(2225));
        db::Params series;
        for (const char* field : {"SERIE_FRA", "SERIE_FRE", "SERIE_FRA_M", "SERIE_FRE_M"})
            series.set(field, table[field].isNull() ? db::Value(999) : table[field]);
        const QString among = "serie in (:SERIE_FRA, :SERIE_FRE, :SERIE_FRA_M, :SERIE_FRE_M)";
        if (db.exists("select 1 from carregs where " + among, series) ||
            db.exists("select 1 from tarifes_factures where " + among, series))
            refuse(strmsg(2226));
    });
}

void addUserRules(CataloguePage& page)
{
    data::Query& table = page.table;
    db::Connection& db = table.connection();
    auto provisional = std::make_shared<QString>();
    auto formerName = std::make_shared<QString>();

    // Web access is granted from the web's own settings.
    setEditable(page, "USR_SINCROWEB", false);
    page.bar->OnClickImprimir = [&page] { Llistar("USUARIS", &page); };
    table.newRecord.add(&page, [&table] {
        const int level = QRandomGenerator::global()->bounded(1, 9);
        table.set(
            {{"USRNIVELL", level}, {"USRACCESSOS", core::fullMenuMask(level)}, {"USRPALETA", core::emptyPalette()}});
    });
    table.beforePost.add(&page, [&page, &table, &db, provisional, formerName] {
        const QString name = table["USRNOM"].toString().trimmed();
        if (db.exists("select 1 from s_usuaris where upper(trim(usrnom)) = upper(:name) and usrregistre <> :id",
                      {{"name", name}, {"id", table["USRREGISTRE"]}})) {
            Missatge(Msg::NotAllowed, strmsgt(1), tr("Ya existe un usuario con este nombre"));
            reveal(page.control("USRNOM"));
            throw Abort();
        }
        if (table["PRFREGISTRE"].toInt() <= 0)
            table.set("USR_AGENDA_ACCES_LIMITAT", 0);
        provisional->clear();
        *formerName = table.state() == data::State::Edit ? table.oldValue("USRNOM").toString() : QString();
        if (table.state() == data::State::Insert) {
            *provisional = core::temporaryPassword();
            table.set("USRCLAU", core::hashPassword(*provisional));
        }
    });
    // The rename and the re-keying of the state and the rights are one transaction.
    table.whilePosting.add(&page, [&table, &db, formerName] {
        if (!formerName->isEmpty())
            core::rekeyRenamedUser(db, table["USRREGISTRE"].toInt(), *formerName);
    });
    table.afterPost.add(&page, [&table, provisional] {
        if (provisional->isEmpty())
            return;
        Missatge(Msg::Information, {},
                 MessageText::markup(tr("La contraseña provisional de <b>%1</b> es <b>%2</b>. Entréguela al usuario: "
                                        "deberá cambiarla al entrar por primera vez."),
                                     {table["USRNOM"].toString(), *provisional}));
        provisional->clear();
    });
    table.beforeDelete.add(&page, [&table, &db] {
        if (table["USRGRUP"].toInt() == 1 &&
            !db.exists("select 1 from s_usuaris where usrgrup = 1 and usrregistre >= 0 and usrregistre <> :id",
                       {{"id", table["USRREGISTRE"]}}))
            refuse(tr("No se puede borrar el último administrador"));
    });

    // Trust relations: the professionals whose data the user may see.
    auto* untrusted = new data::Query(db,
                                      "select p.prfregistre, p.prfnomcomplert, p.activo from s_professionals p "
                                      "where p.prfregistre <> 0 and not exists (select 1 from s_usuaris_rc r "
                                      "where r.usrregistre = :usrregistre and r.prfregistre = p.prfregistre) "
                                      "order by p.prfnomcomplert",
                                      &page);
    auto* trusted = new data::Query(db,
                                    "select p.prfregistre, p.prfnomcomplert, p.activo from s_usuaris_rc r "
                                    "join s_professionals p on p.prfregistre = r.prfregistre "
                                    "where r.usrregistre = :usrregistre order by p.prfnomcomplert",
                                    &page);
    untrusted->setMaster(table);
    trusted->setMaster(table);
    table.afterOpen.add(&page, [untrusted, trusted] {
        untrusted->open();
        trusted->open();
    });
    const GridColumns columns{GridColumn("PRFNOMCOMPLERT", tr("Profesional"), 20).stretch(),
                              GridColumn("ACTIVO", tr("Act."), 3).check()};
    const auto move = [&table, &db, untrusted, trusted](bool adding, bool all) {
        data::Query& from = adding ? *untrusted : *trusted;
        const int user = table["USRREGISTRE"].toInt();
        do {
            const db::Params row{{"user", user}, {"professional", from["PRFREGISTRE"]}};
            if (adding)
                db.execute("insert into s_usuaris_rc (usrregistre, prfregistre) values (:user, :professional)", row);
            else
                db.execute("delete from s_usuaris_rc where usrregistre = :user and prfregistre = :professional", row);
            core::audit(tr("Relaciones de confianza"), adding ? tr("Añadir profesional") : tr("Quitar profesional"),
                        from["PRFNOMCOMPLERT"].toString());
            untrusted->refresh();
            trusted->refresh();
        } while (all && !from.isEmpty());
    };
    QList<QPushButton*> buttons{button("sbAfegir", tr("Añadir "), "go-next", [=] { move(true, false); }),
                                button("sbAfegirTots", tr("Añadir todos"), "go-last", [=] { move(true, true); }),
                                button("sbTreure", tr("Quitar"), "go-previous", [=] { move(false, false); }),
                                button("sbTreureTots", tr("Quitar todos"), "go-first", [=] { move(false, true); })};
    QToolButton* unlink = toolButton("sbDesvincular", tr("Desvincular el profesional"), "edit-clear", [&table] {
        table.set({{"PRFREGISTRE", 0}, {"USR_AGENDA_ACCES_LIMITAT", 0}});
    });
    Column{
        label(tr("Profesionales SIN relación de confianza")),
        grow(new TDadesGrid("DGSenseConfianca", untrusted, columns)),
        Row{buttons[0], buttons[1], stretch(), buttons[2], buttons[3]},
        label(tr("Profesionales CON relación de confianza")),
        grow(new TDadesGrid("DGAmbConfianca", trusted, columns)),
    }
        .attachTo(page.side, 0);
    page.side->show();
    // The unlink button stands beside the professional's lookup.
    if (auto* professional = page.control("PRFREGISTRE"))
        static_cast<QBoxLayout*>(professional->layout())->addWidget(unlink);

    const auto follow = [&table, untrusted, trusted, buttons, unlink] {
        const bool browsing = table.state() == data::State::Browse;
        buttons[0]->setEnabled(browsing && !untrusted->isEmpty());
        buttons[1]->setEnabled(browsing && !untrusted->isEmpty());
        buttons[2]->setEnabled(browsing && !trusted->isEmpty());
        buttons[3]->setEnabled(browsing && !trusted->isEmpty());
        unlink->setEnabled(table.isEditing() && table["PRFREGISTRE"].toInt() > 0);
    };
    table.afterScroll.add(&page, follow);
    table.stateChange.add(&page, follow);
    table.fieldChange.add(&page, [follow](const data::Field&) { follow(); });
    untrusted->afterOpen.add(&page, follow);
    trusted->afterScroll.add(&page, follow);
    untrusted->afterScroll.add(&page, follow);
}

void addBoxTimetable(CataloguePage& page)
{
    // A half of the day that isn't worked keeps the edit's empty mask; the grid shows it blank, as the
    // professionals' timetables do.
    const auto hour = [](const QString& field, const QString& caption) {
        return GridColumn(field, caption, 6).centred().text([field](const data::Record& day) {
            const QString time = day[field].toString();
            return time == "__:__" ? QString() : time;
        });
    };
    auto* timetable =
        new data::Query(page.table.connection(), "select * from whoraris where perregistre = 0 order by estdia", &page);
    auto* grid =
        new TDadesGrid("DGHoraris", timetable,
                       {GridColumn("ESTDIATEXT", tr("HORARIOS"), 12).stretch().text([](const data::Record& day) {
                            return tr(day["ESTDIATEXT"].toString().toUtf8());  // stored in Spanish
                        }),
                        hour("ESTHORA1TEXT", tr("Hora inicio mañana")), hour("ESTHORA2TEXT", tr("Hora final mañana")),
                        hour("ESTHORA3TEXT", tr("Hora inicio tarde")), hour("ESTHORA4TEXT", tr("Hora final tarde")),
                        GridColumn("ESTINTERVAL", tr("Intervalo (minutos)"), 6).centred()});
    grid->setReadOnly(true);
    grid->setToolTip(tr("Para modificar los horarios, pulse sobre el botón derecho del mouse"));
    const auto editDay = [timetable, &page] {
        if (timetable->isEmpty())
            return;
        const int weekday = timetable->at(timetable->row())["ESTDIA"].toInt();
        TFHorarisBox(&page).Mostrar(weekday);
        timetable->refresh();
    };
    grid->OnDblClick.add(&page, editDay);
    setContextMenu(grid, {action(grid, "EditarHorari", tr("Editar horario"), "document-edit", editDay)});
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           7 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    Column{label(tr("Horario común de los boxes")), grow(grid)}.attachTo(page.side, 0);
    page.side->show();
    page.table.afterOpen.add(&page, [timetable] { timetable->reopen(); });
}

void addSpecialityRules(CataloguePage& page)
{
    data::Query& table = page.table;
    table.beforeDelete.add(&page, [&table] {
        if (table.connection().exists("select 1 from visites_tractaments v "
                                      "join tractaments t on t.traregistre = v.traregistre "
                                      "where t.modregistre = :modul",
                                      {{"modul", table["MODREGISTRE"]}})) {
            MissatgeNum(182);
            throw Abort();
        }
    });
}

void addPrescriptionRules(CataloguePage& page)
{
    data::Query& table = page.table;
    table.newRecord.add(&page, [&table] {
        table.set("RECREGISTRE", table.connection().selectValue("select registre from receptes_alta"));
    });
}

}  // namespace admin
