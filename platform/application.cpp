#include "platform/application.h"

#include <QCoreApplication>

namespace platform {

void SetUpApplication()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
}

} // namespace platform
