/*
 * Lets the user build up a list of treatments and writes it to the database only on acceptance.
 * Mostrar loads the owner's lines into m_chosen, runs the dialog and hands the result to
 * writeChosenLines. A group button fills m_treatments, the current treatment there sets m_mode,
 * and a double click or presses on the teeth then add to m_chosen. That vector is the master copy:
 * showLines rebuilds the list from it and drawChosen the teeth. Row n of m_lines stands for
 * m_chosen[n], so adding or removing an element must be followed by showLines.
 */
#include "chart/selection/UFSeleccionTratMultiple.h"

#include "chart/odontogram/Odontogram.h"
#include "chart/odontogram/ToothArt.h"
#include "chart/odontogram/ToothStates.h"
#include "chart/teeth/SurfacePicker.h"
#include "chart/teeth/Teeth.h"
#include "chart/teeth/ToothChecks.h"
#include "controls/grid/DadesGrid.h"
#include "controls/lookup/Navigator.h"
#include "core/messages/Missatges.h"
#include "core/session/UDMArxius.h"
#include "platform/db/Connection.h"
#include "platform/forms/Components.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

using namespace forms;

namespace chart {

namespace {

constexpr int GroupButtonWidth = 186;
constexpr int GroupColumns = 4;

/// The pictures that may go where a tooth is missing: implants, their crowns and prostheses.
bool fitsAnAbsentTooth(int picture)
{
    return picture == 2 || picture == 4 || picture == 9;
}

// Groups without a picture, whose image comes back null from the left join, and images that Qt
// cannot decode get the theme's icon, so a bad picture never stops the buttons from being made.
QIcon groupIcon(const QByteArray& stored)
{
    QPixmap picture;
    if (!stored.isEmpty() && picture.loadFromData(stored))
        return QIcon(picture);
    return QIcon::fromTheme("view-list-details");
}

}  // namespace

TFSeleccionTratMultiple::TFSeleccionTratMultiple(QWidget* parent)
    : Dialog("FSeleccionTratMultiple", tr("Selección múltiple de tratamientos"), parent), m_db(DMArxius.FIBDades()),
      m_treatments({{"TRAREGISTRE", db::Kind::Integer},
                    {"TRANOM", db::Kind::Text, 70},
                    {"TRACODI", db::Kind::Text, 8},
                    {"PEPTRACTAMENTBMP", db::Kind::Integer},
                    {"TRAOBTURACIO", db::Kind::Text, 1},
                    {"TRARANGE", db::Kind::Text, 1},
                    {"TRAPECES", db::Kind::Text, 1}}),
      m_lines({{"TRACODI", db::Kind::Text, 8},
               {"TRANOM", db::Kind::Text, 70},
               {"PECA1", db::Kind::Integer},
               {"PECA2", db::Kind::Integer}}),
      m_groupBox(named("TBProfesionales", new QScrollArea)), m_groupPanel(new QWidget),
      m_groupGrid(new QGridLayout(m_groupPanel)), m_groupButtons(new QButtonGroup(this)),
      m_hide(named("cbOcultar", new QCheckBox(tr("Ocultar tratamientos anteriores")))),
      m_current(named("rbActual", new QRadioButton(tr("Situación Actual")))),
      m_adult(named("rbAdult", new QRadioButton(tr("Vacío Adulto")))),
      m_child(named("rbInfant", new QRadioButton(tr("Vacío Infantil")))), m_chart(new Odontogram("ICapa1", m_db)),
      m_instruction(label({}, "GradientLabel1")), m_surfaces(new SurfacePicker("Panel6"))
{
    // The group is not exclusive, because an exclusive one would not let a checked button be
    // released by pressing it again; chooseGroup releases the others itself.
    m_groupButtons->setExclusive(false);
    m_groupGrid->setContentsMargins({});
    m_groupGrid->setSpacing(0);
    m_groupGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_groupBox->setWidget(m_groupPanel);
    m_groupBox->setWidgetResizable(true);
    m_groupBox->setFixedHeight(140);

    m_chart->setCursor(Qt::PointingHandCursor);
    m_chart->setFixedSize(397, 269);
    m_current->setChecked(true);
    m_views = Row{m_current, m_adult, m_child, stretch()}.toWidget();
    m_views->setObjectName("PRadios");
    m_chartSide = Column{Row{m_hide, stretch()}, m_views, m_chart, stretch()}.toWidget();
    m_chartSide->setObjectName("POdont");

    m_instruction->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its own background, and the yellow of
    // flashInstruction would not show.
    m_instruction->setAutoFillBackground(true);
    setTextColour(m_instruction, Qt::red);
    m_treatmentList =
        new TDadesGrid("DadesGrid1", &m_treatments, {GridColumn("TRANOM", tr("Tratamientos del grupo"), 30).stretch()});
    m_treatmentList->setReadOnly(true);
    m_surfacePanel = Row{stretch(), m_surfaces, stretch()}.toWidget();
    m_surfacePanel->setObjectName("PSuperficies");
    m_surfacePanel->hide();

    m_lineList = new TDadesGrid("GTractaments", &m_lines,
                                {{"TRACODI", tr("Código"), 8},
                                 GridColumn("TRANOM", tr("Tratamiento"), 40).stretch(),
                                 {"PECA1", tr("De Pieza"), 7},
                                 {"PECA2", tr("A Pieza "), 7}});
    m_lineList->setReadOnly(true);
    m_lineList->setToolTip(tr("Pulsar SUPR para borrar tratamiento"));
    m_navigator = new TNavVc("TNavVc1", m_lines);
    m_navigator->setButtonsVisibles({nvEsborrar});
    m_navigator->DelCaption = tr("Borrar registro");
    m_navigator->DelMessage = tr("Quieres borrar el registro ?");
    // The key works only while the focus is in the list of lines, and it goes through the
    // navigator's delete button, so both ways of deleting follow the same path.
    auto* remove = new QShortcut(QKeySequence::Delete, m_lineList, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(remove, &QShortcut::activated, this, [this] { guarded([this] { m_navigator->BtnClick(nvEsborrar); }); });

    Row{
        grow(Column{
            m_groupBox,
            grow(Row{m_chartSide, grow(Column{m_instruction, grow(m_treatmentList), m_surfacePanel})}),
            grow(Row{grow(m_lineList), m_navigator}),
        }),
        Column{acceptButton("SBSortir", tr("Aplicar cambios y volver")),
               rejectButton("JvXPButton1", tr("Cancelar cambios y volver")), stretch()},
    }
        .attachTo(this);
    resize(1180, 700);

    m_flash.setSingleShot(true);
    m_flash.setInterval(100);
    // Ends the flash. Resetting the palette also loses the red text, so the colour has to be set
    // again after it.
    connect(&m_flash, &QTimer::timeout, this, [this] {
        m_instruction->setPalette(palette());
        setTextColour(m_instruction, Qt::red);
        QFont regular = m_instruction->font();
        regular.setBold(false);
        m_instruction->setFont(regular);
    });
    m_treatments.afterScroll.add(this, [this] { treatmentChosen(); });
    m_treatmentList->OnDblClick.add(this, [this] { addWithoutTeeth(); });
    m_lines.afterScroll.add(this, [this] { lineChosen(); });
    // A deletion takes two steps. Before the row goes, its line is erased from m_chosen while the
    // row number still matches; afterwards the rows are rebuilt from what is left. The current row
    // stays in place or moves to the new last one: deleting row 2 of three lines gives min(2, 1) =
    // 1, and deleting the only line gives -1, which showLines takes as no row to move to.
    m_lines.beforeDelete.add(this, [this] { removeLine(m_lines.row()); });
    m_lines.afterDelete.add(this, [this] { showLines(std::min(m_removedRow, int(m_chosen.size()) - 1)); });
    connect(m_chart, &Odontogram::toothPressed, this, [this](int tooth) { guarded([&] { toothPressed(tooth); }); });
    connect(m_surfaces, &SurfacePicker::marked, this, [this] { surfacesMarked(); });
    // Changing the view toggles two radio buttons, one off and one on; reacting only to the one
    // turned on loads the background once.
    for (QRadioButton* view : {m_current, m_adult, m_child})
        connect(view, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                guarded([this] { viewChanged(); });
        });
    // Hiding only filters the pictures already held in m_background, so nothing is read from the
    // database again.
    connect(m_hide, &QCheckBox::toggled, this, [this] {
        drawBackground();
        drawChosen();
    });
}

// False means either that the owner is gone, in which case the dialog is not shown, or that the
// user cancelled; nothing is written in either case.
bool TFSeleccionTratMultiple::Mostrar(int patient, int module, SelectionOwner owner, int key)
{
    m_patient = patient;
    m_module = module;
    m_owner = owner;
    m_key = key;
    const std::optional<SelectionContext> context = selectionContext(m_db, owner, key);
    if (!context)
        return false;
    m_context = *context;
    m_views->setVisible(owner == SelectionOwner::Budget);
    if (owner == SelectionOwner::Budget) {
        // Setting the buttons would otherwise run viewChanged and the redraws while m_chosen still
        // holds the lines of an earlier showing.
        const QSignalBlocker blockCurrent(m_current), blockAdult(m_adult), blockChild(m_child), blockHide(m_hide);
        m_adult->setChecked(m_context.view == BaseView::EmptyAdult);
        m_child->setChecked(m_context.view == BaseView::EmptyChild);
        // Two stored views share this button; the check box below tells them apart, and view()
        // puts them together again when saving.
        m_current->setChecked(m_context.view == BaseView::Current || m_context.view == BaseView::CurrentStates);
        m_hide->setChecked(m_context.view == BaseView::CurrentStates);
    }
    m_chosen = replaceableLines(m_db, owner, key);
    makeGroupButtons();
    m_toothMarked = false;
    m_chartSide->setVisible(module == 1);
    // The lines must be loaded by now, since this draws them over the background.
    viewChanged();
    showLines(0);
    // Comes after showLines because both set the visibility of the surface panel: on opening, the
    // treatment list decides it, not the first line. It also drops any range left unfinished by an
    // earlier showing.
    treatmentChosen();
    if (!run())
        return false;
    writeChosenLines(m_db, m_owner, m_key, m_chosen, view());
    return true;
}

BaseView TFSeleccionTratMultiple::view() const
{
    if (m_child->isChecked())
        return BaseView::EmptyChild;
    if (m_adult->isChecked())
        return BaseView::EmptyAdult;
    return m_hide->isChecked() ? BaseView::CurrentStates : BaseView::Current;
}

// Buttons fill the grid row by row: with four columns, the sixth group (placed = 5) lands in row
// 1, column 1, counting from 0. The left join keeps groups that have no picture.
void TFSeleccionTratMultiple::makeGroupButtons()
{
    int placed = 0;
    for (const db::Row& row :
         m_db.select("select g.grtregistre, g.grtnom, b.imatge from grups_tractaments g "
                     "left join peptractamentbmp b on b.registre = g.peptractamentbmp and g.peptractamentbmp <> 0 "
                     "where g.modregistre = :module order by g.grtnivell, g.grtnom, g.grtregistre",
                     {{"module", m_module}})) {
        const int group = row[0].toInt();
        auto* button = named(QString("Grupo%1").arg(group), new QToolButton);
        button->setText(row[1].toString());
        button->setToolTip(row[1].toString());
        button->setIcon(groupIcon(row[2].toBytes()));
        button->setIconSize({24, 24});
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCheckable(true);
        button->setFixedSize(GroupButtonWidth, 30);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        m_groupButtons->addButton(button, group);
        m_groupGrid->addWidget(button, placed / GroupColumns, placed % GroupColumns);
        ++placed;
        connect(button, &QToolButton::clicked, this,
                [this, group, button] { guarded([&] { chooseGroup(group, button); }); });
    }
}

// The button has already toggled itself when this runs. Pressing a checked one again releases it,
// unless a tooth was pressed since the last group choice, in which case it is checked again. The
// treatments are loaded either way.
void TFSeleccionTratMultiple::chooseGroup(int group, QAbstractButton* pressed)
{
    for (QAbstractButton* other : m_groupButtons->buttons())
        if (other != pressed)
            other->setChecked(false);
    if (m_toothMarked) {
        pressed->setChecked(true);
        m_toothMarked = false;
    }
    // Prices belong to a period of the tariff, so the owner's date, not necessarily today, decides
    // which treatments are offered.
    const int period = m_db.selectValue("select tperegistre from dame_periodo_tarifa(:tariff, :on_date)",
                                        {{"tariff", m_context.tariff}, {"on_date", m_context.date}})
                           .toInt();
    // A treatment is listed only if it is active, has an active price in this tariff and period,
    // and its module is active for the tariff. Bridges and prostheses are merged into one range
    // flag, and null flags become '0' so that they can be compared with "1" later.
    m_treatments.load(m_db.select(
        "select t.traregistre, t.tranom, t.tracodi, t.peptractamentbmp, coalesce(t.traobturacio, '0') traobturacio, "
        "iif(t.trapont = '1' or t.traprotesis = '1', '1', '0') trarange, coalesce(t.trapeces, '0') trapeces "
        "from tractaments t "
        "join tarifes_tractament p on p.traregistre = t.traregistre and p.trfregistre = :tariff "
        "and p.tperegistre = :period and coalesce(p.inactivo, 0) = 0 "
        "where t.grtregistre = :grup and t.inactivo = 0 and t.tracodi <> '0' "
        "and exists(select 1 from tarifes_especialitats e where e.trfregistre = :tariff "
        "and e.modregistre = t.modregistre and e.activa = 1) "
        "order by t.tranom",
        {{"grup", group}, {"tariff", m_context.tariff}, {"period", period}}));
    m_treatments.open();
    treatmentChosen();
}

// Works out how the current treatment is placed. A filling wins over the range flag, so it goes on
// one tooth even if both are set. Clearing the teeth and the pending row keeps the next press from
// completing a range begun with another treatment.
void TFSeleccionTratMultiple::treatmentChosen()
{
    m_firstTooth = 0;
    m_lastTooth = 0;
    m_pendingRow = -1;
    bool picker = false;
    if (!m_treatments.isOpen() || m_treatments.isEmpty()) {
        m_mode = 0;
    } else if (m_treatments["TRAOBTURACIO"].toString() == "1") {
        m_mode = 1;
        picker = true;
    } else if (m_treatments["TRARANGE"].toString() == "1") {
        m_mode = 2;
    } else {
        m_mode = m_treatments["TRAPECES"].toString() == "1" ? 1 : 0;
    }
    m_instruction->setText(m_mode == 0   ? tr("Doble-click para añadir tratamiento")
                           : m_mode == 2 ? tr("Hacer click en piezas inicial y final")
                                         : tr("Hacer click en la pieza para añadir"));
    // Treatments on teeth cannot be placed where no teeth are shown.
    m_surfacePanel->setVisible(picker && m_module == 1);
}

void TFSeleccionTratMultiple::flashInstruction()
{
    QPalette flash = m_instruction->palette();
    flash.setColor(QPalette::Window, Qt::yellow);
    m_instruction->setPalette(flash);
    QFont bold = m_instruction->font();
    bold.setBold(true);
    m_instruction->setFont(bold);
    // Starting a running timer restarts it, so repeated double clicks prolong the flash.
    m_flash.start();
}

// Adds a line with both teeth at 0. Only mode 0 gets that far; for a treatment that needs teeth
// the instruction flashes instead.
void TFSeleccionTratMultiple::addWithoutTeeth()
{
    if (!m_treatments.isOpen() || m_treatments.isEmpty())
        return;
    if (m_mode != 0)
        return flashInstruction();
    ChosenLine line;
    line.treatment = m_treatments["TRAREGISTRE"].toInt();
    line.name = m_treatments["TRANOM"].toString();
    line.code = m_treatments["TRACODI"].toString();
    line.picture = m_treatments["PEPTRACTAMENTBMP"].toInt();
    m_chosen.push_back(line);
    showLines(int(m_chosen.size()) - 1);
    drawChosen();
}

void TFSeleccionTratMultiple::toothPressed(int tooth)
{
    if (m_mode == 0 || !m_treatments.isOpen() || m_treatments.isEmpty())
        return;
    // Set even if the tooth is then refused; chooseGroup reads it to keep the group's button
    // checked.
    m_toothMarked = true;
    placeTooth(tooth);
}

// Turns one press into a line. In mode 1 each accepted press adds a line, so pressing the same
// tooth twice gives two. In mode 2 the first press adds a line with only its first tooth and
// remembers its row; the second replaces that line with the full range.
void TFSeleccionTratMultiple::placeTooth(int tooth)
{
    const int state = dentitionState(m_db, m_patient, tooth);
    // The radio button counts only while the view choices can be seen, which is for budgets; for
    // other owners it may still be checked from an earlier showing. Tooth 16 ends in 6 and is
    // ignored here, while 15 goes on as a deciduous tooth.
    if (m_child->isChecked() && m_views->isVisible()) {
        if (tooth % 10 > 5)
            return;  // a child's mouth has no molars behind the milk teeth
        tooth += DeciduousOffset;
    } else if (state == pictures::Deciduous) {
        tooth += DeciduousOffset;
    }
    const int picture = m_treatments["PEPTRACTAMENTBMP"].toInt();
    if (state == pictures::Absent && !fitsAnAbsentTooth(picture)) {
        MissatgeNum(int(ToothProblem::AbsentTooth));
        return;
    }
    if (!isValidTooth(tooth)) {
        MissatgeNum(int(ToothProblem::InvalidTooth));
        return;
    }
    if (m_mode == 1)
        m_firstTooth = tooth;
    else if (m_firstTooth == 0)
        m_firstTooth = tooth;
    else
        m_lastTooth = tooth;

    const bool completing = m_mode == 2 && m_firstTooth != 0 && m_lastTooth != 0;
    if (completing) {
        const ToothRange range = ordered({m_firstTooth, m_lastTooth});
        if (const std::optional<ToothProblem> problem = checkTeeth(range)) {
            MissatgeNum(int(*problem));
            // The first tooth and the pending row are kept, so the next press tries another end
            // for the same range.
            return;
        }
        m_firstTooth = *range.from;
        m_lastTooth = *range.to;
    }
    ChosenLine line;
    line.treatment = m_treatments["TRAREGISTRE"].toInt();
    line.name = m_treatments["TRANOM"].toString();
    line.code = m_treatments["TRACODI"].toString();
    line.picture = picture;
    line.filling = m_treatments["TRAOBTURACIO"].toString() == "1";
    line.firstTooth = m_firstTooth;
    line.lastTooth = m_lastTooth;
    int row;
    if (completing && m_pendingRow >= 0 && m_pendingRow < int(m_chosen.size())) {
        row = m_pendingRow;
        // The line is built anew from the treatment, so any surfaces marked on it between the two
        // presses are carried over.
        line.surfaces = m_chosen[row].surfaces;
        m_chosen[row] = line;
    } else {
        m_chosen.push_back(line);
        row = int(m_chosen.size()) - 1;
    }
    if (completing) {
        m_firstTooth = 0;
        m_lastTooth = 0;
        m_pendingRow = -1;
    } else if (m_mode == 2) {
        m_pendingRow = row;
    }
    showLines(row);
    drawChosen();
}

// The marks go to the current line of the list, not to the treatment being picked. Since
// placeTooth makes the new line current, marking surfaces right after pressing a tooth applies to
// that tooth.
void TFSeleccionTratMultiple::surfacesMarked()
{
    const int row = m_lines.isEmpty() ? -1 : m_lines.row();
    if (row < 0 || row >= int(m_chosen.size()))
        return;
    m_chosen[row].surfaces = m_surfaces->marks();
    drawChosen();
}

void TFSeleccionTratMultiple::lineChosen()
{
    const int row = m_lines.isEmpty() ? -1 : m_lines.row();
    if (row < 0 || row >= int(m_chosen.size()))
        return;
    const ChosenLine& line = m_chosen[row];
    m_surfaces->setMarks(line.surfaces);
    m_surfaces->setTooth(line.firstTooth);
    m_surfacePanel->setVisible(line.filling && m_module == 1);
}

void TFSeleccionTratMultiple::removeLine(int row)
{
    if (row < 0 || row >= int(m_chosen.size()))
        return;
    m_chosen.erase(m_chosen.begin() + row);
    // Erasing shifts the rows behind it, so a remembered pending row could point at another line;
    // an unfinished range is therefore given up whichever line is removed.
    m_firstTooth = 0;
    m_lastTooth = 0;
    m_pendingRow = -1;
    m_removedRow = row;
    drawChosen();
}

void TFSeleccionTratMultiple::showLines(int current)
{
    std::vector<std::vector<db::Value>> rows;
    for (const ChosenLine& line : m_chosen)
        rows.push_back({line.code, line.name, line.firstTooth, line.lastTooth});
    m_lines.setRows(rows);
    m_lines.open();
    if (current >= 0 && current < int(m_chosen.size()))
        m_lines.moveTo(current);
    // Called directly so that the picker matches the current line even if moveTo was skipped.
    lineChosen();
    // Once there are lines the view is fixed, because the number stored for a tooth depends on the
    // view it was pressed in. Removing the last line frees the choice again.
    for (QRadioButton* choice : {m_current, m_adult, m_child})
        choice->setEnabled(choice->isChecked() || m_chosen.empty());
}

void TFSeleccionTratMultiple::viewChanged()
{
    m_hide->setEnabled(m_owner != SelectionOwner::Budget || m_current->isChecked());
    switch (m_owner) {
    case SelectionOwner::Budget: {
        // The hidden variant is never requested here: m_background holds the full pictures, and
        // the drawing methods filter them when the box is checked.
        const BaseView shown = m_child->isChecked()   ? BaseView::EmptyChild
                               : m_adult->isChecked() ? BaseView::EmptyAdult
                                                      : BaseView::Current;
        m_background = baseViewPictures(m_db, m_patient, m_context.date, shown);
        break;
    }
    case SelectionOwner::Visit:
        // What the mouth showed before the visit; the visit's own lines are the chosen ones.
        m_background = situationAt(m_db, m_patient, m_context.date.addDays(-1));
        break;
    case SelectionOwner::Situation: m_background.clear(); break;
    }
    drawBackground();
    drawChosen();
}

// Both callers run drawChosen straight afterwards, which hands over the background again with the
// chosen lines added.
void TFSeleccionTratMultiple::drawBackground()
{
    m_chart->setPictures(m_hide->isChecked() ? statesOnly(m_background) : m_background);
}

void TFSeleccionTratMultiple::drawChosen()
{
    // Works on a copy, so m_background stays whole for the next redraw. Hiding filters only this
    // part; the chosen lines are appended after it in full.
    std::vector<LaidPicture> laid = m_hide->isChecked() ? statesOnly(m_background) : m_background;
    for (const ChosenLine& line : m_chosen) {
        const std::vector<LaidPicture> pictures = chosenPictures(line);
        laid.insert(laid.end(), pictures.begin(), pictures.end());
    }
    m_chart->setPictures(std::move(laid));
}

}  // namespace chart
