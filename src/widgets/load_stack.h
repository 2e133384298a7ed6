#pragma once

#include <QStackedWidget>

// The body of a screen that loads what it shows. It shows one of three pages: a
// progress indicator while a load is under way, otherwise the content when there is
// something to show, otherwise the page that says there is nothing.
class LoadStack : public QStackedWidget {
    Q_OBJECT
public:
    // Takes both pages over.
    LoadStack(QWidget *nothingPage, QWidget *contentPage, QWidget *parent = nullptr);

    void showState(bool loading, bool hasContent);

private:
    QWidget *m_loadingPage;
    QWidget *m_nothingPage;
    QWidget *m_contentPage;
};
