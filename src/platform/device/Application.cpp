/*
 * Holds the application's active and exited state and reads its version from the descriptor in the
 * Qt resources. Activate and Deactivate flip one flag, which starts as active, and emit a signal
 * only on a real change. The version is parsed anew on each request, and is empty when the
 * descriptor cannot be opened or does not match.
 */
#include "platform/device/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QXmlStreamReader>

namespace platform
{

namespace
{
const QString DESCRIPTOR_PATH = QStringLiteral(":/descriptor.xml");
const QString DESCRIPTOR_NAMESPACE = QStringLiteral("urn:vemblo-rorir:application:1");
const QString ROOT_ELEMENT = QStringLiteral("application");
const QString VERSION_ELEMENT = QStringLiteral("versionNumber");
} // namespace

Application& Application::Instance()
{
    static Application s_instance;
    return s_instance;
}

Application::Application() : m_platformVersion(QSysInfo::prettyProductName()) {}

void Application::Deactivate()
{
    if (!m_active)
        return;
    // Changed before the signal, so that a listener sees the new state and a repeated call from
    // within it returns at once.
    m_active = false;
    m_onDeactivate.Emit();
}

void Application::Activate()
{
    if (m_active)
        return;
    m_active = true;
    m_onActivate.Emit();
}

QString Application::DescriptorVersion(const QByteArray& descriptorXml)
{
    QXmlStreamReader xml(descriptorXml);
    // Only a descriptor of ours counts: its root and the version beneath it are both in our namespace.
    if (!xml.readNextStartElement() || xml.name() != ROOT_ELEMENT || xml.namespaceUri() != DESCRIPTOR_NAMESPACE)
        return {};
    while (xml.readNextStartElement())
    {
        if (xml.name() == VERSION_ELEMENT && xml.namespaceUri() == DESCRIPTOR_NAMESPACE)
            return xml.readElementText().trimmed();
        // Steps over the whole element; otherwise the next read would go down into its children
        // and a nested version could be taken for the application's own.
        xml.skipCurrentElement();
    }
    return {};
}

QString Application::VersionNumber() const
{
    QFile f(DESCRIPTOR_PATH);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return DescriptorVersion(f.readAll());
}

void Application::Exit()
{
    // Set first, so that HasExited is already true while the handler runs.
    m_exited = true;
    if (m_exitHandler)
        m_exitHandler();
    else if (QCoreApplication::instance())
        QCoreApplication::quit();
}

} // namespace platform
