#include "shell/signalquit.h"

// A Windows window program has no console and gets no Ctrl+C; at logout or shutdown Qt closes
// its windows on the session's end, which ends the message loop as "Wyjście" does. Nothing to
// watch here.
CSignalQuit::CSignalQuit(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), m_onSignal(std::move(onSignal)) {}

CSignalQuit::~CSignalQuit() = default;
