#pragma once

#include <QFunctionPointer>

// A function of the analysis module, found beside the program in a build folder or under the
// library folder once installed; none where the module is missing.
QFunctionPointer ResoudreModuleAnalyse(const char* nom);
