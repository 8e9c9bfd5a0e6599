/*
 * Stacks two auto-repeating arrow buttons edge to edge, filling the widget, and forwards each
 * click as spinUp or spinDown, so holding a button keeps stepping.
 */
#include "platform/spinbutton.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

SpinButton::SpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setObjectName(QStringLiteral("SpinButton1Up"));
    m_down->setObjectName(QStringLiteral("SpinButton1Down"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        b->setAutoRepeat(true);
    }
    auto* layout = new QVBoxLayout(this);
    // Zero margins and spacing let the two halves cover the whole widget.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::spinDown);
}

} // namespace platform
