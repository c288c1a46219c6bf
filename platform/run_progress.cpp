// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_progress.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

namespace wayquill {

RunProgress::RunProgress(QWidget* parent)
    : QWidget(parent), bar_(new QProgressBar(this)), cancel_(new QPushButton(this)) {
    bar_->setObjectName(QStringLiteral("pbProgress"));
    cancel_->setObjectName(QStringLiteral("btnCancel"));
    bar_->setTextVisible(true);
    bar_->setAlignment(Qt::AlignCenter);
    // Room for "40 sur 40" and the like in every language, in the bar's own font.
    bar_->setMinimumWidth(bar_->fontMetrics().horizontalAdvance(QStringLiteral("0000 von 0000")) +
                          bar_->fontMetrics().height() * 2);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    layout->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &RunProgress::cancelClicked);
    hide();
}

void RunProgress::showCount(int done, int total, const QString& text) {
    bar_->setRange(0, total);
    bar_->setValue(done);
    // The text is given whole: "%" in a translation must not be read as one of the bar's fields.
    QString format = text;
    bar_->setFormat(format.replace(u'%', QStringLiteral("%%")));
    show();
}

void RunProgress::showBusy() {
    bar_->setRange(0, 0);
    bar_->setFormat(QString());
    show();
}

void RunProgress::setCancelText(const QString& text) { cancel_->setText(text); }

}  // namespace wayquill
