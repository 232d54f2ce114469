// The lambda probe type the live displays use: a process-wide copy of the controller's
// m_lambdaType, updated whenever settings are read from or written to the controller.
#pragma once

int currentLambdaType();
void setCurrentLambdaType(int type);
