/*
 * Shows text in a fixed-size read-only dialog whose vertical slider picks one of the font choices.
 * The position last applied is kept in a file-wide variable for the rest of the run, so each new
 * view opens at the font the previous one ended on, until forgetPosition clears it. The
 * constructor places its controls in twips, applies the starting position and only then connects
 * the slider. showText runs the dialog modally on the stack.
 */
#include "output/frmview.h"

#include "output/fontchoice.h"
#include "output/sqlhighlighter.h"
#include "platform/centerform.h"
#include "platform/textbox.h"
#include "platform/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>

namespace output {

namespace {
// 0 means no position has been applied yet; any other value is a slider position.
int g_rememberedPosition = 0;
} // namespace

FrmView::FrmView(const QString& text, QWidget* parent, bool highlighted)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_text(new QPlainTextEdit(this)),
      m_slider(new QSlider(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QString());
    setFixedSize(platform::toPixels(13080), platform::toPixels(8145));

    m_text->setObjectName(QStringLiteral("txtView"));
    m_text->setGeometry(platform::twipsRect(120, 120, 11955, 7755));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->viewport()->setCursor(Qt::ArrowCursor);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::Text, Qt::black);
    m_text->setPalette(palette);
    m_text->setFont(QFont(QStringLiteral("Courier"), 12));
    m_text->setPlainText(platform::TextBox::toWidgetText(text));
    if (highlighted)
        new SqlHighlighter(m_text->document(), m_text->palette());
    m_text->raise();

    auto* label = new QLabel(QStringLiteral("Font"), this);
    label->setObjectName(QStringLiteral("lblFontSize"));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setGeometry(platform::twipsRect(12420, 300, 375, 195));

    m_slider->setObjectName(QStringLiteral("Slider1"));
    m_slider->setGeometry(platform::twipsRect(12480, 540, 315, 1155));
    m_slider->setRange(kFirstFontPosition, kLastFontPosition);
    m_slider->setPageStep(1);
    // Top of the slider is position 1, as the designed control has it.
    m_slider->setInvertedAppearance(true);

    platform::centerForm(*this);
    // The first view of a run opens at position 7 (Courier 12); later views open where the last
    // one was left.
    const int start = g_rememberedPosition == 0 ? kLastFontPosition : g_rememberedPosition;
    m_slider->setValue(start);
    // Called directly because setValue emits nothing when the value equals the slider's current
    // one. The connection comes after, so this start-up does not run applyPosition twice.
    applyPosition(start);
    connect(m_slider, &QSlider::valueChanged, this, &FrmView::applyPosition);
}

void FrmView::applyPosition(int position) {
    const FontChoice choice = fontChoiceAt(position);
    // An empty face leaves the font as it is, but the position is still remembered.
    if (!choice.face.isEmpty()) {
        QFont font = m_text->font();
        font.setFamily(choice.face);
        font.setPointSize(choice.points);
        m_text->setFont(font);
    }
    g_rememberedPosition = position;
}

void FrmView::showText(const QString& text, QWidget* parent, bool highlighted) {
    // exec blocks until the dialog closes; the dialog is destroyed when the function returns.
    FrmView view(text, parent, highlighted);
    view.exec();
}

int FrmView::rememberedPosition() {
    return g_rememberedPosition;
}

void FrmView::forgetPosition() {
    g_rememberedPosition = 0;
}

} // namespace output
