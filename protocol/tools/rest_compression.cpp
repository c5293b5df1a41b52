// Compresses the rests of recorded room updates, each after its room's part as a dictionary, with the ways that keep
// the member a standard GZip one, and prints the time and bytes a rest of each. The states are read from a file of one
// update's JSON a line (`PELMIX_RECORDED_STATES`); what the server compresses of each is what follows its game's key.
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "protocol/envelope.h"

namespace pelmix {
namespace {

struct State {
    std::string Start;
    std::string Rest;
};

std::vector<State> ReadStates(const char* path) {
    std::vector<State> states;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const std::size_t shared = Comperesor::SharedStartLength(line);
        if (shared > 0) states.push_back({line.substr(0, shared), line.substr(shared)});
    }
    return states;
}

uint8_t* Bytes(const std::string& text) {
    return reinterpret_cast<uint8_t*>(const_cast<char*>(text.data()));
}

// ISA-L at a level, from the start's processed dictionary, made once for each start that follows another, as a
// thread of the server does; `tables` chooses the Huffman code where the level takes one (level 0).
class Isal {
public:
    Isal(int level, int tables) : _level(level), _tables(tables), _buffer(new uint8_t[ISAL_DEF_LVL3_DEFAULT]) {}

    std::size_t Compress(const State& state, std::string& out) {
        if (state.Start != _start) {
            _start = state.Start;
            Reset();
            isal_deflate_process_dict(&_stream, &_dictionary, Bytes(_start), static_cast<uint32_t>(_start.size()));
        }
        Reset();
        isal_deflate_reset_dict(&_stream, &_dictionary);
        if (_level == 0) isal_deflate_set_hufftables(&_stream, nullptr, _tables);
        _stream.end_of_stream = 1;
        _stream.flush = NO_FLUSH;
        _stream.next_in = Bytes(state.Rest);
        _stream.avail_in = static_cast<uint32_t>(state.Rest.size());
        _stream.next_out = reinterpret_cast<uint8_t*>(out.data());
        _stream.avail_out = static_cast<uint32_t>(out.size());
        isal_deflate(&_stream);
        return out.size() - _stream.avail_out;
    }

private:
    void Reset() {
        isal_deflate_init(&_stream);
        _stream.level = _level;
        _stream.level_buf = _buffer.get();
        _stream.level_buf_size = ISAL_DEF_LVL3_DEFAULT;
        _stream.gzip_flag = IGZIP_DEFLATE;
    }

    int _level;
    int _tables;
    std::unique_ptr<uint8_t[]> _buffer;
    isal_zstream _stream{};
    isal_dict _dictionary{};
    std::string _start;
};

// Without a dictionary, which its interface does not take: the whole update, as one member for one viewer.
class Libdeflate {
public:
    explicit Libdeflate(int level) : _compressor(libdeflate_alloc_compressor(level)) {}
    ~Libdeflate() { libdeflate_free_compressor(_compressor); }

    std::size_t Compress(const State& state, std::string& out) {
        _whole.assign(state.Start).append(state.Rest);
        return libdeflate_deflate_compress(_compressor, _whole.data(), _whole.size(), out.data(), out.size());
    }

private:
    libdeflate_compressor* _compressor;
    std::string _whole;
};

void Measure(const char* name, const std::vector<State>& states,
             const std::function<std::size_t(const State&, std::string&)>& compress) {
    std::string out(1 << 20, '\0');
    double microseconds = 0;
    std::size_t bytes = 0;
    for (int pass = 0; pass < 3; ++pass) {  // The last of three.
        bytes = 0;
        const auto begin = std::chrono::steady_clock::now();
        for (const State& state : states) bytes += compress(state, out);
        microseconds = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    }
    std::printf("%-44s %7.2f us  %7.1f bytes\n", name, microseconds / states.size(),
                static_cast<double>(bytes) / states.size());
}

}  // namespace
}  // namespace pelmix

int main() {
    using namespace pelmix;
    const char* path = std::getenv("PELMIX_RECORDED_STATES");
    if (!path) {
        std::fprintf(stderr, "PELMIX_RECORDED_STATES names no file of recorded updates\n");
        return 2;
    }
    const std::vector<State> states = ReadStates(path);
    std::size_t restBytes = 0;
    for (const State& state : states) restBytes += state.Rest.size();
    std::printf("%zu states, a rest of %.0f bytes on average\n", states.size(),
                static_cast<double>(restBytes) / std::max<std::size_t>(states.size(), 1));
    for (const int level : {1, 2, 3}) {
        Isal isal(level, IGZIP_HUFFTABLE_DEFAULT);
        Measure(("ISA-L level " + std::to_string(level) + ", the rest").c_str(), states,
                [&](const State& state, std::string& out) { return isal.Compress(state, out); });
    }
    Isal defaultTables(0, IGZIP_HUFFTABLE_DEFAULT);
    Measure("ISA-L level 0, its default tables, the rest", states,
            [&](const State& state, std::string& out) { return defaultTables.Compress(state, out); });
    Isal fixedTables(0, IGZIP_HUFFTABLE_STATIC);
    Measure("ISA-L level 0, DEFLATE's fixed code, the rest", states,
            [&](const State& state, std::string& out) { return fixedTables.Compress(state, out); });
    for (const int level : {1, 6}) {
        Libdeflate libdeflate(level);
        Measure(("libdeflate level " + std::to_string(level) + ", the whole update").c_str(), states,
                [&](const State& state, std::string& out) { return libdeflate.Compress(state, out); });
    }
}
