/*
 * Shows the wait window when built and closes it once, whether through close or destruction.
 */
#include "link/waitwindow.h"

#include "multilang/translate.h"

CWaitWindow::CWaitWindow(IUserHooks& hooks, const char* polishText) : m_hooks(hooks) {
    m_hooks.showWait(translate(polishText));
}

void CWaitWindow::close() {
    if (m_open) {
        m_open = false;
        m_hooks.closeWait();
    }
}
