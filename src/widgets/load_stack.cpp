#include "widgets/load_stack.h"

#include "widgets/busy_indicator.h"

#include <QVBoxLayout>

LoadStack::LoadStack(QWidget *nothingPage, QWidget *contentPage, QWidget *parent)
    : QStackedWidget(parent), m_loadingPage(new QWidget), m_nothingPage(nothingPage),
      m_contentPage(contentPage) {
    auto *loadingLayout = new QVBoxLayout(m_loadingPage);
    loadingLayout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);
    addWidget(m_loadingPage);
    addWidget(m_nothingPage);
    addWidget(m_contentPage);
}

void LoadStack::showState(bool loading, bool hasContent) {
    if (loading)
        setCurrentWidget(m_loadingPage);
    else if (hasContent)
        setCurrentWidget(m_contentPage);
    else
        setCurrentWidget(m_nothingPage);
}
