// The window side of the document's hooks, as far as a page needs it: during a long command the
// user's input may reach one control (a Stop button) and the dialogs, and nothing else of the
// main window. A page finds it on the document's hooks without knowing the window behind them.
#pragma once

class QWidget;

class IInputGate {
  public:
    virtual ~IInputGate() = default;

    // nullptr lets the input through to the whole window again.
    virtual void setInputTarget(QWidget* target) = 0;
};
