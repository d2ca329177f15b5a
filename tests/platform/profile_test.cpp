// Profile files on disk and WIN.INI in kova's folder.
#include "platform/kernel/profile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using kova::testing::TempFolder;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
  public:
    // Records the variable's current value, or nullopt when it is not set, before changing it. A
    // null value unsets the variable instead of setting it to an empty string.
    void set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores in the reverse order of set. If one name was set twice, the value saved first is
    // restored last, so the variable ends as it was before the test. In the WIN.INI test,
    // KOVA_HOME is first saved as its original value and then saved as nullopt; the reverse walk
    // unsets it and then puts the original back.
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

  private:
    // Each pair is a name and its value before set. nullopt means the variable did not exist.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Profile, WritesReplaceTheFileKeepingItsModeAndBytes) {
    TempFolder folder;
    const std::string path = folder / "app.ini";
    folder.write("app.ini", "; mine\r\n[a]\r\nk=1\r\n");
    // A file made fresh would get its mode from the umask, so 0600 shows whether the write kept
    // the existing file's permissions.
    chmod(path.c_str(), 0600);
    // Section names match without regard to case, so "A" finds "[a]". The new key j goes after the
    // section's last entry, giving "k=1\r\nj=2".
    EXPECT_TRUE(WritePrivateProfileString(path, "A", "j", "2"));
    // Keys also match without regard to case. k=1 is replaced where it stands, and the key is
    // rewritten with the new spelling "K". The comment line and the CR LF ends are kept.
    EXPECT_TRUE(WritePrivateProfileString(path, "a", "K", "3"));
    EXPECT_EQ(folder.read("app.ini"), "; mine\r\n[a]\r\nK=3\r\nj=2\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(GetPrivateProfileString(path, "a", "j"), "2");

    // A key containing '=' is refused, and the file stays byte for byte as it was.
    EXPECT_FALSE(WritePrivateProfileString(path, "a", "x=y", "1"));
    EXPECT_EQ(folder.read("app.ini"), "; mine\r\n[a]\r\nK=3\r\nj=2\r\n");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(Profile, AMissingFileIsMadeAndALinkedOneStaysLinked) {
    TempFolder folder;
    // A missing file reads as nullopt, not as an empty string.
    EXPECT_EQ(GetPrivateProfileString(folder / "none.ini", "a", "k"), std::nullopt);
    EXPECT_TRUE(WritePrivateProfileString(folder / "new.ini", "a", "k", "v"));
    // A file made from nothing gets LF line ends, unlike the CR LF kept in the existing file
    // above.
    EXPECT_EQ(folder.read("new.ini"), "[a]\nk=v\n");

    folder.write("real/target.ini", "[a]\n");
    std::filesystem::create_symlink(folder / "real/target.ini", folder / "link.ini");
    // Writing through a symlink changes the target's text, and the link is still a link
    // afterwards.
    EXPECT_TRUE(WritePrivateProfileString(folder / "link.ini", "a", "k", "v"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(folder.read("real/target.ini"), "[a]\nk=v\n");

    // The write fails when the parent folder is missing; no folders are created for it.
    EXPECT_FALSE(WritePrivateProfileString(folder / "no/such/folder.ini", "a", "k", "v"));
}

TEST(Profile, WinIniLivesInKovasFolderAndStartsWithCommentedDefaults) {
    TempFolder folder;
    ScopedEnvironment env;
    // With KOVA_HOME unset, the folder comes from XDG_CONFIG_HOME with "kova" appended.
    env.set("KOVA_HOME", nullptr);
    env.set("XDG_CONFIG_HOME", folder.path().c_str());
    EXPECT_EQ(GetWindowsDirectory(), folder / "kova");
    EXPECT_EQ(win_ini_path(), folder / "kova/WIN.INI");
    // No profile write has happened yet, so the "[Drives]" text found here comes from the defaults
    // the file starts with.
    const std::string defaults = folder.read("kova/WIN.INI");
    EXPECT_NE(defaults.find("[Drives]"), std::string::npos);
    EXPECT_EQ(GetProfileString("windows", "Device"), "default,cups,lp");
    EXPECT_EQ(GetProfileString("Drives", "C"), std::nullopt);  // only comments

    // Once KOVA_HOME is set, it takes over from XDG_CONFIG_HOME. WIN.INI then sits directly in
    // that folder, with no "kova" subfolder.
    env.set("KOVA_HOME", (folder / "home").c_str());
    EXPECT_TRUE(WriteProfileString("windows", "Device", "PDF,pdf,FILE:"));
    // Both the section and the key are looked up without regard to case.
    EXPECT_EQ(GetProfileString("WINDOWS", "device"), "PDF,pdf,FILE:");
    // The defaults were made first, their printer entry replaced where it stands.
    const std::string written = folder.read("home/WIN.INI");
    // The expected text shows the new Device line in the old one's place: after the comment ending
    // "PDF file." and before the blank line and [Drives].
    EXPECT_NE(written.find("PDF file.\nDevice=PDF,pdf,FILE:\n\n[Drives]"), std::string::npos)
        << written;
    // The old default value is gone, not kept beside the new one.
    EXPECT_EQ(written.find("Device=default"), std::string::npos) << written;
}

// A writer killed at any moment leaves the file whole: the old text or the new, with its
// comment and CR LF line ends, never a mixture or a cut.
TEST(Profile, AWriterKilledMidWriteLeavesTheOldTextOrTheNew) {
    TempFolder folder;
    const std::string path = folder / "KILLED.INI";
    // Each value is 200000 bytes, so a write is large and a kill is likely to land while one is
    // under way.
    const std::string a(200000, 'a');
    const std::string b(200000, 'b');
    folder.write("KILLED.INI", "; kept\r\n[w]\r\nk=" + a + "\r\n");
    // The pipe lets the child tell the parent it has finished several rounds, so the kill comes
    // while writes are running.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(ready[0]);
        // Even rounds write b and odd rounds write a. The file starts with a, so every round
        // changes the text.
        for (long round = 0;; ++round) {
            WritePrivateProfileString(path, "w", "k", round % 2 ? a : b);
            // After round 3, that is four writes, the child sends one byte and then keeps writing
            // until it is killed. (void)! discards write's result.
            if (round == 3) (void)!write(ready[1], "x", 1);
        }
    }
    close(ready[1]);
    char byte = 0;
    // Blocks until the child's byte arrives.
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // SIGKILL cannot be caught, so the writer gets no chance to finish or tidy up.
    kill(writer, SIGKILL);
    // Reaping the child makes sure no write is still going on when the file is read.
    waitpid(writer, nullptr, 0);
    close(ready[0]);
    const std::string text = folder.read("KILLED.INI");
    EXPECT_TRUE(text == "; kept\r\n[w]\r\nk=" + a + "\r\n" ||
                text == "; kept\r\n[w]\r\nk=" + b + "\r\n")
        << text.size() << " bytes";
}

}  // namespace
}  // namespace platform
