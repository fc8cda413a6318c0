#pragma once

#include <QHash>
#include <QIcon>
#include <QWidget>

#include <functional>

class QToolButton;

namespace db {
class Connection;
}

/// The professionals' buttons of the agenda: a click chooses one, Ctrl and a click adds or takes away one more.
namespace agenda {

struct ProfessionalButton {
    int key = 0;
    QString name;
    QString module;
    QIcon face;
    QToolButton* button = nullptr;

    QString hint() const { return name + " (" + module + ")"; }
};

class ProfessionalBar : public QWidget {
    Q_OBJECT

public:
    explicit ProfessionalBar(QWidget* parent = nullptr);

    /// The active professionals that the user trusts, of that speciality (-1 any), or only `only` when it is not 0.
    void load(db::Connection& db, int user, int module, int only);
    /// Presses the professional's button as a click without Ctrl would. False when there is none.
    bool choose(int professional);
    /// Presses or releases as a click would; `adding` is Ctrl.
    void click(int professional, bool adding);

    const std::vector<ProfessionalButton>& buttons() const { return m_buttons; }
    /// In choosing order.
    const QList<int>& chosen() const { return m_chosen; }
    /// The face of each professional who has a button.
    QHash<int, QIcon> faces() const;
    /// What the label under the buttons says.
    QString summary() const;

    std::function<void()> onChange;

protected:
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;

private:
    void place();
    void pressed(ProfessionalButton& button, bool adding);

    std::vector<ProfessionalButton> m_buttons;
    QList<int> m_chosen;
};

/// A round face in the professional's colour, with the initials.
QIcon faceOf(const QString& name, quint32 bgrColour, int side);

}  // namespace agenda
