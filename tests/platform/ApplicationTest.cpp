// The application's life cycle and its descriptor.

#include "platform/device/Application.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;

// The application is one object for the whole process, so the test needs it active at the start
// and leaves it active again at the end.
TEST(ApplicationTest, TellsOfEachChangeBetweenForegroundAndBackgroundOnce)
{
    Application& app = Application::Instance();
    Owner owner;
    int deactivations = 0, activations = 0;
    app.m_onDeactivate.Connect(owner, [&] { ++deactivations; });
    app.m_onActivate.Connect(owner, [&] { ++activations; });
    ASSERT_TRUE(app.IsActive());

    // The second call of each pair finds the state already set and must stay silent, so each count
    // ends at 1 and not 2.
    app.Deactivate();
    app.Deactivate();
    EXPECT_FALSE(app.IsActive());
    app.Activate();
    app.Activate();
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(app.IsActive());
}

namespace
{
// The base is filled first from the braces: the first string names the case, then come the
// descriptor and the version. An empty version means that none may be found.
struct DescriptorCase : NamedCase
{
    const char* xml;
    QString version;
};
} // namespace

class DescriptorTest : public testing::TestWithParam<DescriptorCase>
{
};

TEST_P(DescriptorTest, ReadsTheVersionNumberOfTheDescriptorsNamespaceOnly)
{
    EXPECT_EQ(Application::DescriptorVersion(GetParam().xml), GetParam().version);
}

// A version counts only as a direct child of the root, with both in the application's namespace.
// In NestedElsewhere 9.9.9 comes first but sits inside extension, so 1.2.0 is read. The case names
// become part of gtest's test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorTest,
    testing::Values(DescriptorCase{"Default", R"(<application xmlns="urn:vemblo-rorir:application:1"><id>x</id>
            <versionNumber> 2.3.4 </versionNumber></application>)",
                                   "2.3.4"},
                    DescriptorCase{"Prefixed", R"(<a:application xmlns:a="urn:vemblo-rorir:application:1">
            <a:versionNumber>1.0.1</a:versionNumber></a:application>)",
                                   "1.0.1"},
                    DescriptorCase{"NoNamespace", "<application><versionNumber>9.9.9</versionNumber></application>",
                                   ""},
                    DescriptorCase{"OtherNamespace", R"(<application xmlns="urn:other">
            <versionNumber>9.9.9</versionNumber></application>)",
                                   ""},
                    DescriptorCase{"ForeignRootWithOurElement", R"(<application xmlns="urn:other">
            <versionNumber xmlns="urn:vemblo-rorir:application:1">9.9.9</versionNumber></application>)",
                                   ""},
                    DescriptorCase{"NestedElsewhere", R"(<application xmlns="urn:vemblo-rorir:application:1">
            <extension><versionNumber>9.9.9</versionNumber></extension>
            <versionNumber>1.2.0</versionNumber></application>)",
                                   "1.2.0"},
                    DescriptorCase{"NotXml", "versionNumber=1.0", ""}),
    [](const testing::TestParamInfo<DescriptorCase>& info) { return info.param.name; });
