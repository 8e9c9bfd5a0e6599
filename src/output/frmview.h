#pragma once

#include <QDialog>

class QPlainTextEdit;
class QSlider;

namespace output {

// The large read-only view of the SQL text, with its own font slider.
class FrmView : public QDialog {
    Q_OBJECT
public:
    explicit FrmView(const QString& text, QWidget* parent = nullptr, bool highlighted = false);

    // Shows the text modally; highlighted draws it in the styles of SQL highlighting.
    static void showText(const QString& text, QWidget* parent, bool highlighted = false);
    // The slider position last applied in this window during this run (0 before any).
    static int rememberedPosition();
    static void forgetPosition();

private:
    void applyPosition(int position);

    QPlainTextEdit* m_text;
    QSlider* m_slider;
};

} // namespace output
