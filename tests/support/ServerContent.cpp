/*
 * Returns the content folder's path, which the build supplies as VR_SERVER_CONTENT.
 */
#include "ServerContent.h"

QString ServerContentFolder()
{
    return QStringLiteral(VR_SERVER_CONTENT);
}
