// Every platform test runs inside one Qt GUI application on the offscreen platform: fonts and painting need it.

#include <QGuiApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace
{

class GuiEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            m_app = new QGuiApplication(m_argc, m_argv);
    }
    void TearDown() override { delete m_app.data(); }

private:
    int m_argc = 1;
    char m_name[16] = "test-platform";
    char* m_argv[2] = {m_name, nullptr};
    // Watched rather than owned: a test that ends its process as the app ends may have destroyed it already.
    QPointer<QGuiApplication> m_app;
};

const testing::Environment* const s_gui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
