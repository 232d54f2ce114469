// The program's picture: a dark instrument dial with the petrol-red and LPG-blue scale and the
// program's name, on a grey ground. Drawn, not loaded, at any size: it fills the start page,
// sits under the splash text and serves as the window icon.
#pragma once

#include <QPixmap>
#include <QWidget>

class QPainter;

class CStartPicture : public QWidget {
    Q_OBJECT

  public:
    explicit CStartPicture(QWidget* parent = nullptr);

    // The dial alone, centred on centre.
    static void paintEmblem(QPainter& painter, const QPointF& centre, qreal radius);
    // The dial on a transparent square, for icons.
    static QPixmap emblem(int size);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
