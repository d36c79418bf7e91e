// What the player must hear about their own files: a damaged file kept aside, a file that
// could not be read and is therefore not saved over, a folder nothing can be saved in, or a
// career that could not be saved. The stores post; the shell takes the notices once and
// shows them.
#pragma once
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::platform {

struct StoreNotice {
    enum class Kind {
        KeptAside,
        // Kept aside because not one of its career entries opens with this pass phrase: it
        // was most likely written with another one, not damaged.
        KeptAsideOtherPassPhrase,
        Unreadable,
        // `file` is the documents folder; no file can be written in it (`why`).
        FolderNotWritable,
        CareerNotSaved
    };
    StoreNotice() = default;
    StoreNotice(Kind kind, std::filesystem::path file, std::filesystem::path keptAs = {},
                std::string why = {})
        : kind(kind), file(std::move(file)), keptAs(std::move(keptAs)), why(std::move(why)) {}
    Kind kind = Kind::KeptAside;
    std::filesystem::path file;    // the player's file
    std::filesystem::path keptAs;  // where the copy is (KeptAside...)
    std::string why;               // what stopped the save or the folder (the errno's words)
    bool operator==(const StoreNotice&) const = default;
};

class StoreNotices {
public:
    // One per process: the player has one set of files.
    static StoreNotices& shared();

    // A notice equal to one already posted is dropped: a failure is told once however often
    // it is met (a file read again, three files in one folder that cannot be reached).
    void post(StoreNotice notice);
    // `file` could not be read. When its folder is not there as a folder (a plain file
    // stands where the folder should be) no file of the folder can be read or written, and
    // that is what is told, once for all of them.
    void fileUnreadable(const std::filesystem::path& file);
    // Tells that no file can be written in `folder`, if so; true when one can.
    bool checkFolderWritable(const std::filesystem::path& folder);
    // The notices not yet taken; each is handed out once.
    std::vector<StoreNotice> take();

    // The career's save to `file` failed: posted once for a run of failures, which ends
    // with the next save that reaches the disk.
    void careerSaveFailed(const std::filesystem::path& file, const std::string& why);
    void careerSaved();
    // The failure of the career's last save while the run of failures lasts.
    std::optional<StoreNotice> careerNotSaved() const;

    // Called after every post, on the thread that posted (the career's saves fail on the
    // store writer's thread), so the shell can show the notice while the game runs.
    // Keep it quick; an empty function stops the calls.
    void setPosted(std::function<void()> posted);

private:
    mutable std::mutex mutex_;
    std::vector<StoreNotice> pending_;
    std::vector<StoreNotice> told_;
    std::optional<StoreNotice> careerNotSaved_;
    std::function<void()> posted_;
};

}  // namespace velmora::platform
