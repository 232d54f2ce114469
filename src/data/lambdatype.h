// The lambda probe type the lambda bars draw with: a process-wide copy of the controller's
// m_lambdaType, refreshed whenever settings are read from or written to the controller.
#pragma once

#include <functional>

inline constexpr int DEFAULT_LAMBDA_DISPLAY_TYPE = 1;

int lambdaDisplayType();
// Stores the type, then calls the listener on the calling thread.
void setLambdaDisplayType(int type);
// The one listener (the desktop program repaints its lambda bars); an empty function removes it.
void setLambdaDisplayTypeListener(std::function<void()> listener);
