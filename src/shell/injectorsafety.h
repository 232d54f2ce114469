// A car must never leave the workshop with an LPG injector switched off. The main window applies
// the rule where the mechanic could forget one: when a page is left, when the program ends and
// when the link to the controller comes back. What it did shows in the status bar.
#pragma once

class CLPGDevDoc;
class CMainFrame;

class CInjectorSafety {
  public:
    // Switches every injector of the controller back on when one is (or may be) off. askFirst
    // reads the controller's mask first. A failure also shows a message box.
    static void restore(CLPGDevDoc& document, CMainFrame* frame, bool askFirst);
};
