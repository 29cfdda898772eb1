// Single values from an ini file and from the registry stand-in.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/settings/setting_reader.h"
#include "tests/support/isolated_config_home.h"
#include "tests/support/temp_folder.h"

namespace platform::settings {
namespace {

using testing_support::TempFolder;

// Notes appears in the wrong section before [Camera] and as a lowercase duplicate after its entry.
// The expected values show that only [Camera] is read, that the lookup ignores case, and that the
// first entry wins. Outer spaces are trimmed, while quotes keep the spaces inside them.
TEST(ReadSettingFromIni, UnescapesLineBreaksThenBackslashes) {
    TempFolder folder;
    folder.Write("suite.ini",
                 "; comment\r\n[Other]\r\nNotes=wrong section\r\n[Camera]\r\n"
                 "Notes = a\\nb \r\nPath=C:\\\\Suite\\\\Stills\r\nQuoted=\"  spaced  \"\r\nnotes=later duplicate\r\n");
    // The path names the file, then the section after a final slash.
    const std::string path = folder.Path("suite.ini").string() + "/Camera";
    struct Case {
        const char* name;
        std::string expected;
    };
    // An escaped \n in the file becomes CR LF, and each doubled backslash becomes a single
    // backslash.
    for (const Case& c : {Case{"Notes", "a\r\nb"}, Case{"NOTES", "a\r\nb"}, Case{"Path", "C:\\Suite\\Stills"},
                          Case{"Quoted", "  spaced  "}, Case{"Missing", ""}}) {
        EXPECT_EQ(ReadSetting(SettingRoot::IniFile, path, c.name), SettingValue(c.expected)) << c.name;
    }
    // A missing file, and a path with no slash before the section, both give an empty string
    // rather than an empty SettingValue.
    EXPECT_EQ(ReadSetting(SettingRoot::IniFile, folder.Path("absent.ini").string() + "/Camera", "Notes"),
              SettingValue(std::string()));
    EXPECT_EQ(ReadSetting(SettingRoot::IniFile, "no-section", "Notes"), SettingValue(std::string()));
}

// A 2000-character value comes back 1023 characters long.
TEST(ReadSettingFromIni, KeepsAtMostTheBufferOfTheDesktopReader) {
    TempFolder folder;
    folder.Write("long.ini", "[S]\nK=" + std::string(2000, 'x') + "\n");
    const auto value = ReadSetting(SettingRoot::IniFile, folder.Path("long.ini").string() + "/S", "K");
    EXPECT_EQ(std::get<std::string>(value).size(), 1023u);
}

// Registry reads give an empty SettingValue, not an empty string, when no value is found: no
// registry file, an unknown name, another key, or a dword that is not hexadecimal.
TEST(ReadSettingFromRegistry, TextsNumbersAndNothing) {
    testing_support::IsolatedConfigHome configHome;
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, "Software\\Any\\", "Value"), SettingValue()) << "no file";

    std::filesystem::create_directories(configHome.Folder().Path("replay"));
    configHome.Folder().Write("replay/registry.ini",
                              "[HKEY_CURRENT_USER\\Software\\Suite\\Settings]\n"
                              "Anchor Color=0,0,128\nCount=dword:0000001f\nBroken=dword:xyz\n"
                              "[HKEY_LOCAL_MACHINE\\Software\\Suite\\Settings]\nAnchor Color=1,2,3\n");
    EXPECT_EQ(RegistryFilePath(), configHome.Folder().Path("replay/registry.ini").string());
    const std::string key = "Software\\Suite\\Settings\\";
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, key, "Anchor Color"), SettingValue(std::string("0,0,128")));
    // Key and value names match in any case, and a key with or without its trailing backslash is
    // the same key.
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, "software\\suite\\settings", "anchor color"),
              SettingValue(std::string("0,0,128")));
    // Each root reads only its own section, so the same value name gives different texts.
    EXPECT_EQ(ReadSetting(SettingRoot::LocalMachine, key, "Anchor Color"), SettingValue(std::string("1,2,3")));
    // dword:0000001f is read as hexadecimal and comes back as the int32 31.
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, key, "Count"), SettingValue(std::int32_t{31}));
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, key, "Broken"), SettingValue());
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, key, "Missing"), SettingValue());
    EXPECT_EQ(ReadSetting(SettingRoot::CurrentUser, "Software\\Other", "Anchor Color"), SettingValue());
}

}  // namespace
}  // namespace platform::settings
