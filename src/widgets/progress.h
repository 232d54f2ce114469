// A progress bar for 0..100 percent: the done part filled, the value printed in bold on a light
// grey background.
#pragma once

#include <QWidget>

class CProgress : public QWidget {
    Q_OBJECT

  public:
    explicit CProgress(QWidget* parent = nullptr);

    // Values outside 0..100 are limited to that range.
    void setValue(int percent);
    int value() const { return m_value; }
    QString text() const;
    // The filled part in widget coordinates (empty at 0).
    QRect doneRect() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_value = 0;
};
