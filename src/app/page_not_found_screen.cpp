#include "app/page_not_found_screen.h"

#include "style/icons.h"
#include "style/theme.h"
#include "widgets/centered_body.h"
#include "widgets/filled_button.h"
#include "widgets/top_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int messageWidth = 500;
} // namespace

PageNotFoundScreen::PageNotFoundScreen(const QString &location, QWidget *parent) : QWidget(parent) {
    auto *symbol = new QLabel;
    symbol->setPixmap(tintedIcon(Icon::Warning, QColor::fromRgba(theme::outline)).pixmap(64, 64));
    symbol->setAlignment(Qt::AlignCenter);

    auto *line = new QLabel(tr("No page exists at \u201C%1\u201D.").arg(location));
    line->setObjectName(QStringLiteral("missingLocation"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);

    auto *home = new FilledButton(tr("Home"));
    connect(home, &QPushButton::clicked, this, &PageNotFoundScreen::homeRequested);

    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setSpacing(16);
    columnLayout->addWidget(symbol);
    columnLayout->addWidget(line);
    columnLayout->addWidget(home, 0, Qt::AlignHCenter);

    auto *body = new CenteredBody(column, messageWidth, nullptr, Qt::AlignVCenter);
    body->setContentsMargins(16, 16, 16, 16);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TopBar(tr("Page Not Found")));
    layout->addWidget(body, 1);
}
