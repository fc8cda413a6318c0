#pragma once

#include "chart/selection/Selection.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Form.h"

#include <QTimer>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QScrollArea;
class TDadesGrid;
class TNavVc;

namespace chart {

class Odontogram;
class SurfacePicker;

/// "Selección múltiple de tratamientos": treatments picked group by group and placed on the teeth of a small
/// odontogram, written at once as the owner's lines in place of those that may be replaced.
class TFSeleccionTratMultiple : public forms::Dialog {
    Q_OBJECT

public:
    explicit TFSeleccionTratMultiple(QWidget* parent = nullptr);

    /// Shows the owner's replaceable lines and lets them be changed; true when the user accepted and the lines were
    /// written. `module` chooses the groups offered, and whether the teeth are shown (the dental one only).
    bool Mostrar(int patient, int module, SelectionOwner owner, int key);

    /// The chosen lines, as they would be written.
    const std::vector<ChosenLine>& chosen() const { return m_chosen; }
    /// How the treatment chosen in the list is placed: 0 by a double click, 1 on a tooth, 2 on a range.
    int selectionMode() const { return m_mode; }

private:
    void makeGroupButtons();
    void chooseGroup(int group, QAbstractButton* button);
    void treatmentChosen();
    void addWithoutTeeth();
    void toothPressed(int tooth);
    void placeTooth(int tooth);
    void surfacesMarked();
    void lineChosen();
    void removeLine(int row);
    void viewChanged();
    /// The list's rows follow the chosen lines; `current` is made the current one.
    void showLines(int current);
    void drawBackground();
    void drawChosen();
    void flashInstruction();
    BaseView view() const;

    db::Connection& m_db;
    SelectionOwner m_owner = SelectionOwner::Visit;
    int m_key = 0;
    int m_patient = 0;
    int m_module = 0;
    SelectionContext m_context;
    std::vector<ChosenLine> m_chosen;
    std::vector<LaidPicture> m_background;

    int m_mode = 0;
    int m_firstTooth = 0;
    int m_lastTooth = 0;
    int m_pendingRow = -1;  ///< the row that a range's first click added, which the second click completes
    bool m_toothMarked = false;
    int m_removedRow = 0;  ///< the row being deleted, whose place the list keeps

    data::MemTable m_treatments;
    data::MemTable m_lines;
    QScrollArea* m_groupBox;
    QWidget* m_groupPanel;
    QGridLayout* m_groupGrid;
    QButtonGroup* m_groupButtons;
    QWidget* m_chartSide;
    QCheckBox* m_hide;
    QWidget* m_views;
    QRadioButton* m_current;
    QRadioButton* m_adult;
    QRadioButton* m_child;
    Odontogram* m_chart;
    QLabel* m_instruction;
    TDadesGrid* m_treatmentList;
    SurfacePicker* m_surfaces;
    QWidget* m_surfacePanel;
    TDadesGrid* m_lineList;
    TNavVc* m_navigator;
    QTimer m_flash;
};

}  // namespace chart
