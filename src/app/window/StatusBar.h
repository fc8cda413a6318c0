#pragma once

#include <QStatusBar>

class QLabel;
class QToolButton;

namespace app {

/// The current hint, the date, the user, and the time of the last automatic refresh.
class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    /// `changeUser` runs when the user's name is clicked.
    explicit StatusBar(std::function<void()> changeUser);

    /// Shows who is logged in, and today's date.
    void ShowUsr();
    void showLastRefresh(const QString& text);

private:
    QLabel* m_date;
    QToolButton* m_user;
    QLabel* m_lastRefresh;
};

}  // namespace app
