// Every platform test runs inside one Qt GUI application on the offscreen platform: fonts and painting need it.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace
{

class GuiEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[16] = "test-platform";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

const testing::Environment* const s_gui = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace
