// The local backup of a data file of 100,000 items with 2,000 pictures (about 1 GB in all)
// beside the zip command's archive of the same files at the same settings (pictures stored,
// the data file deflated at level 6). Prints both times; the target is within 1.5 times the floor.
//   bench_backup [item count] [picture count] [total megabytes]
#include "document/app/CollectApp.h"
#include "domain/backup/LocalBackup.h"
#include "bench/BenchSupport.h"
#include "platform/dao/DaoDatabase.h"

#include <cstring>
#include <random>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

using bench::Clock;
using bench::Seconds;

// A file that cannot be examined counts as 0 bytes.
long long FileSize(const wxString& path) {
    struct stat st;
    return ::stat(path.utf8_string().c_str(), &st) == 0 ? st.st_size : 0;
}

// The quotes keep a path with spaces together as one shell argument.
std::string Quoted(const wxString& path) {
    return "'" + path.utf8_string() + "'";
}

// Random bytes behind a JPEG start: pictures as far as size and compression go.
void MakePictures(const wxString& folder, int count, long long bytesEach) {
    // The fixed seed gives the same picture bytes on every run with the same arguments, so runs
    // stay comparable.
    std::mt19937_64 random(11);
    std::string bytes(static_cast<size_t>(bytesEach), '\0');
    for (int i = 0; i < count; ++i) {
        // Fills whole groups of eight bytes; a shorter remainder at the end stays zero.
        for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const std::uint64_t value = random();
            std::memcpy(&bytes[at], &value, 8);
        }
        // Written after the random fill, which would otherwise overwrite the marker. The buffer
        // needs at least two bytes, which main's 64 KiB minimum guarantees.
        bytes[0] = '\xff';
        bytes[1] = '\xd8';
        // Two pictures go to each asset number: i = 0, 1, 2 gives Asset1(1), Asset1(2), Asset2(1).
        const wxString name = wxString::Format("%sAsset%d(%d).jpg", folder, i / 2 + 1, i % 2 + 1);
        std::ofstream(name.utf8_string(), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace

int main(int argc, char** argv) {
    wxInitializer initializer(argc, argv);
    const long items = argc > 1 ? std::atol(argv[1]) : 100000;
    const int pictureCount = argc > 2 ? std::atoi(argv[2]) : 2000;
    // The shift turns megabytes into bytes: 1024 becomes 1,073,741,824.
    const long long totalBytes = (argc > 3 ? std::atoll(argv[3]) : 1024) << 20;
    bench::YesPrompts prompts;
    ui::SetUserInterface(&prompts);
    const wxString folder = bench::MakeBenchFolder();
    ::setenv("XDG_DOCUMENTS_DIR", folder.utf8_string().c_str(), 1);

    CCollectApp app;
    app.SetDataDirectory(folder + "Data/");
    wxMkdir(folder + "Data");
    const wxString pictures = folder + "Pictures/";
    wxMkdir(pictures);
    app.SetImagesDirectory(pictures);
    const wxString backups = folder + "Backup/";
    wxMkdir(backups);
    app.SetBackupDirectory(backups);
    const wxString dataFile = app.GetDataFilePath();
    if (!app.CreateDataFile(dataFile) || !app.OpenDataFile(true))
        return 1;
    // This clock covers filling the items, writing the pictures and reopening the data file; none
    // of it enters the compared times.
    auto made = Clock::now();
    {
        // The block ends the use of the raw handle before the database is closed below.
        const bench::Raw raw(app.GetDatabase()->GetHandle());
        bench::FillQuick(raw, items, bench::NewLocation(raw, "Main"));
    }
    app.CloseDatabase(false);
    const long long dataBytes = FileSize(dataFile);
    // The pictures share what the data file leaves of the total: 1024 MB less a 200 MB data file
    // over 2,000 pictures is about 422 kB each. The 64 KiB minimum also covers a data file larger
    // than the total, and max(1, ...) prevents a division by zero when no pictures are asked for.
    const long long pictureBytes =
        std::max<long long>(64 << 10, (totalBytes - dataBytes) / std::max(1, pictureCount));
    MakePictures(pictures, pictureCount, pictureBytes);
    if (!app.OpenDataFile(false))
        return 1;
    std::printf("data file of %ld items: %.1f MB; %d pictures of %.0f kB (%.1f MB in all); made in %.1f s\n",
                items, dataBytes / 1048576.0, pictureCount, pictureBytes / 1024.0,
                (dataBytes + pictureBytes * pictureCount) / 1048576.0, Seconds(made));

    CLocalBackup backup(app);
    const wxString floorZip = folder + "floor.zip";
    const auto program = [&] {
        const auto start = Clock::now();
        if (!backup.BackupToZip(false, false, false))
            return -1.0;
        // The time is taken before the archives are deleted, so the cleanup does not count and the
        // next round starts with an empty backup folder.
        const double seconds = Seconds(start);
        wxDir dir(backups);
        wxString name;
        for (bool more = dir.GetFirst(&name, "*.zip"); more; more = dir.GetNext(&name))
            wxRemoveFile(backups + name);
        return seconds;
    };
    const auto floor = [&] {
        // The same files, the data file closed as the backup closes it.
        app.CloseDatabase(false);
        // With -j the archive holds bare file names, and -n .jpg stores the pictures without
        // compressing them.
        const std::string command = "cd " + Quoted(pictures) + " && zip -q -j -6 -n .jpg " +
                                    Quoted(floorZip) + " *.jpg " + Quoted(dataFile);
        const auto start = Clock::now();
        const int rc = std::system(command.c_str());
        const double seconds = Seconds(start);
        // zip updates an archive that already exists, so a leftover file would change the work of
        // the next round.
        wxRemoveFile(floorZip);
        // Reopened outside the timed span, because the program's backup expects to start from an
        // open data file.
        app.OpenDataFile(false);
        return rc == 0 ? seconds : -1.0;
    };
    const bench::Best best = bench::BestOfRounds(program, floor, nullptr, 2);
    bench::PrintRow("backup to ZIP (zip -6, pictures stored)", best.program, best.floor);
    std::printf("target: program within 1.5 x the floor\n");
    app.CloseDatabase(true);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
