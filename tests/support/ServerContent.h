#pragma once
// Where the server's own content lies in the source tree, for tests that read its drawings as the server serves
// them. Known to the build, not worked out from a source file's name, which the build may give as a relative one.

#include <QString>

QString ServerContentFolder();
