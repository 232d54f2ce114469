// A flat toolbar button whose face is its text: wrapped onto two lines and made smaller when a
// language's words are long, so that every face reads in full on 82 x 30 pixels. Drawn
// pressed while its page is shown.
#pragma once

#include <QToolButton>

class CToolBarButton : public QToolButton {
    Q_OBJECT

  public:
    static constexpr int WIDTH = 82;
    static constexpr int HEIGHT = 30;

    explicit CToolBarButton(QWidget* parent = nullptr);

    // The font and wrapping at which the face text fits the button.
    QFont faceFont() const;
    int faceFlags() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect faceRect() const;
    QFont baseFont() const;
};
