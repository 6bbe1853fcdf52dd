// A rich edit with links: Ctrl+W turns the selection into a link, Ctrl+Q turns it back, and a click
// on a link reports its character range and text.
#pragma once

#include <QTextEdit>

namespace controls {

class TLRichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TLRichEdit(QWidget* parent = nullptr);

    void MakeLink();
    void RemoveLink();
    // The character range [first, last) of the link holding the character at position, if any.
    bool LinkRange(int position, int& first, int& last) const;

signals:
    void OnHyperlinkClicked(int cpMin, int cpMax, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString linkAt(int position) const;
};

}  // namespace controls
