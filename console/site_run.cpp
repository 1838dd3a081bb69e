/*
 * Makes one table for each site and joins them into a single CSV or JSON Lines output, in the
 * order the cursor gives the sites. RunSites takes the sites in batches; its threads make the
 * tables in memory by calling the given run with the options of one site. Once a batch is done,
 * the calling thread alone writes it, adding the site's name to each row. The sink and the header
 * flag are therefore never shared between threads. A site that fails ends the output with its
 * status.
 */
#include "console/site_run.hpp"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "cli/lost_screen.hpp"
#include "console/output_sink.hpp"

namespace azelo::console {
namespace {

// One site's table, made by a run of its own into memory.
struct SiteTable {
    int status = 0;
    std::string text;
};

// Gives the run a file in memory, since it writes to a descriptor. Several threads do this at
// once, so `run` must bear parallel calls.
SiteTable RunInMemory(const Options& options, const SingleRun& run) {
    SiteTable table;
    const int fd = memfd_create("azelo-site", MFD_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "Azelo: --sites: cannot make a site's table: %s\n",
                     std::strerror(errno));
        table.status = 1;
        return table;
    }
    table.status = run(options, fd);
    struct stat info {};
    if (table.status == 0 && fstat(fd, &info) == 0) {
        table.text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        // pread may return less than asked for, and it reads from a given offset, so the position
        // the run left behind does not matter.
        while (done < table.text.size()) {
            const ssize_t n = pread(fd, table.text.data() + done, table.text.size() - done,
                                    static_cast<off_t>(done));
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        table.text.resize(done);
    }
    close(fd);
    return table;
}

// The site's rows with its name in front; the CSV header, if any, is dropped
// here and written once by the caller.
void AppendRows(const Options& options, const std::string& name, const std::string& table,
                bool& headerWritten, OutputSink& sink) {
    const bool csv = options.format == Format::Csv;
    const std::string prefix = csv ? CsvField(name) + "," : "{\"site\":" + JsonString(name) + ",";
    std::size_t start = 0;
    bool first = true;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        // One past the newline, so that each line keeps its own ending.
        end = end == std::string::npos ? table.size() : end + 1;
        const std::string_view line(table.data() + start, end - start);
        // Each site's table starts with its own header; the flag lives across the sites, so only
        // the first is passed on.
        if (csv && first && options.header) {
            if (!headerWritten) {
                sink.Append("site,");
                sink.Append(line);
                headerWritten = true;
            }
        } else if (csv) {
            sink.Append(prefix);
            sink.Append(line);
        } else {
            sink.Append(prefix);
            sink.Append(line.substr(1));  // after the line's '{'
        }
        first = false;
        start = end;
    }
}

}  // namespace

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Quotes inside are doubled: 5" mast becomes "5"" mast".
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, bytes of UTF-8 from 0x80 up would be negative and pass for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

Options OptionsFor(const Options& options, const Site& site) {
    Options one = options;
    // Makes this a single run that writes to the descriptor it is given, not to the output file.
    // Height and zone stay as in the common options unless the site has its own.
    one.sites.reset();
    one.output.reset();
    one.latitude = site.latitude;
    one.longitude = site.longitude;
    if (site.height) one.heightMetres = *site.height;
    if (site.zone) one.zone = *site.zone;
    return one;
}

int RunSites(const Options& options, SiteCursor sites, int fd, const std::string& lost,
             const SingleRun& run) {
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t jobs = options.jobs > 0 ? static_cast<std::size_t>(options.jobs) : cores;
    // A few sites per job at a time: the tables wait in memory only until
    // their turn comes, however many sites the file has.
    const std::size_t batch = jobs * 4;
    OutputSink sink(fd);
    bool headerWritten = false;
    std::vector<SiteTable> tables;
    std::vector<Site> batchSites(batch);
    while (!sink.Lost()) {
        std::size_t count = 0;
        while (count < batch && sites.Next(batchSites[count])) ++count;
        if (count == 0) break;
        tables.assign(count, {});
        // Each index is handed out once, so no two threads write the same table and no lock is
        // needed.
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            for (std::size_t i; (i = next++) < count;)
                tables[i] = RunInMemory(OptionsFor(options, batchSites[i]), run);
        };
        {
            // The closing brace joins the threads, so the tables are complete before they are read
            // below. Counting starts at 1 because the calling thread works too.
            std::vector<std::jthread> workers;
            for (std::size_t j = 1; j < std::min(jobs, count); ++j) workers.emplace_back(work);
            work();
        }
        for (std::size_t i = 0; i < count; ++i) {
            // Tables of earlier sites are already in the sink and are flushed; later ones are
            // dropped.
            if (tables[i].status != 0) {
                sink.Flush();
                return tables[i].status;
            }
            AppendRows(options, batchSites[i].name, tables[i].text, headerWritten, sink);
        }
    }
    if (sink.Flush()) return 0;
    cli::EndQuietlyWhenThePipeClosed(sink.Errno());
    std::fprintf(stderr, "Azelo: %s: %s\n", lost.c_str(), std::strerror(sink.Errno()));
    return 1;
}

}  // namespace azelo::console
