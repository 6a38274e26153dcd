/*
 * Tests console input and output over plain byte streams, first piece by piece and then through
 * real pipes. Bytes go into a key decoder and come out as keys, screens become snapshot text that
 * is read back as rows, and account entries become transcript text. The platform tests join the
 * ends: what is written to one pipe returns from readKey, and what the platform writes to the
 * other is compared with snapshotText. Signal dispositions belong to the whole process, so the
 * tests that touch them compare or put back what stood before. Reading to the end of input needs
 * the pipe's writing end closed first.
 */
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/backends/stream/StreamPlatform.h"
#include "console/backends/stream/private/Snapshot.h"
#include "console/backends/stream/private/Transcript.h"
#include "console/backends/stream/private/Utf8KeyDecoder.h"
#include "support/SnapshotText.h"

namespace monozero {
namespace {

using namespace std::string_view_literals;

// Starts a fresh decoder for each call, so no half-read character or pending CR leaks from one
// case into the next. Everything arrives in a single decode call; splits between reads have their
// own test.
std::vector<Key> decodeAll(std::string_view bytes) {
    Utf8KeyDecoder decoder;
    std::vector<Key> keys;
    decoder.decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                   keys);
    return keys;
}

// The codes are those of the console's code page, not Unicode: an e with an acute accent is 0x82
// here, though its code point is U+00E9.
std::vector<Key> characters(std::initializer_list<std::uint8_t> codes) {
    std::vector<Key> keys;
    for (const auto code : codes) {
        keys.push_back(Key::character(code));
    }
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Decoding piped bytes into keys

struct DecodeCase {
    const char* what;
    // A view with its own length, because a byte 0 may be part of the input: built from a plain
    // literal, "\0" would end at that byte and be empty, hence the sv suffix in that case.
    std::string_view bytes;
    // The keys expected, in order; an empty list means that the bytes must type nothing at all.
    std::vector<Key> keys;
};

// A line feed is swallowed only directly after a carriage return. In "\r\r\n" the first CR gives
// Enter, the second gives another, and the LF belongs to the second, so two keys come out; in
// "\r\n\n" the last LF has no CR of its own and counts again.
TEST(StreamDecoder, DecodesLineEndsControlBytesAndCodePageCharacters) {
    const DecodeCase cases[] = {
        {"carriage return", "\r", characters({ENTER})},
        {"line feed", "\n", characters({ENTER})},
        {"CR LF is one Enter", "\r\n", characters({ENTER})},
        {"LF CR is two", "\n\r", characters({ENTER, ENTER})},
        {"CR CR LF is two", "\r\r\n", characters({ENTER, ENTER})},
        {"CR LF LF is two", "\r\n\n", characters({ENTER, ENTER})},
        {"a character between breaks the pair", "\rx\n", characters({ENTER, 'x', ENTER})},
        {"a line", "12\r", characters({'1', '2', ENTER})},
        {"Ctrl+C", "\x03", characters({CTRL_C})},
        {"backspace", "\x08", characters({BACKSPACE})},
        {"delete is backspace", "\x7f", characters({BACKSPACE})},
        {"tab and esc", "\t\x1b", characters({TAB, ESCAPE})},
        {"byte 0 is Ctrl+2", "\0"sv, characters({0})},
        {"Ctrl letters", "\x01\x05\x0b\x12", characters({1, 5, 11, 18})},
        {"Ctrl+\\ ] ^ _", "\x1c\x1d\x1e\x1f", characters({28, 29, 30, 31})},
        {"no escape sequences", "\x1b[D", characters({ESCAPE, '[', 'D'})},
        {"two-byte characters", "\xc3\xa9\xc3\x9c", characters({0x82, 0x9A})},
        {"the no-break space", "\xc2\xa0", characters({255})},
        {"the marker symbol", "\xe2\x98\xbc", characters({15})},
        {"box drawing", "\xe2\x94\x80\xe2\x95\xac", characters({0xC4, 0xCE})},
        {"house symbol is a character", "\xe2\x8c\x82", characters({127})},
        // The symbols of the control codes the editor types are those codes; the others would
        // act as a command instead (a heart as Ctrl+C, a note as Enter) and are dropped.
        {"smiley and arrows are typed", "\xe2\x98\xba\xe2\x86\x91\xe2\x86\x92",
         characters({1, 24, 26})},
        {"heart is not Ctrl+C", "\xe2\x99\xa5", {}},
        {"note is not Enter", "\xe2\x99\xaa", {}},
        {"left arrow is not Esc", "\xe2\x86\x90", {}},
        {"bullet, circle and right angle give no command",
         "\xe2\x80\xa2\xe2\x97\x8b\xe2\x88\x9f",
         {}},
        {"outside the code page",
         "a\xe2\x82\xac"
         "b\xf0\x9f\x8e\xb2",
         characters({'a', 'b'})},
        {"C1 control", "\xc2\x9b", {}},
    };
    for (const auto& [what, bytes, keys] : cases) {
        EXPECT_EQ(decodeAll(bytes), keys) << what;
    }
}

// A bad sequence must give no key, yet the byte that breaks it must still be read afresh. In E2 C3
// A9 the C3 cuts E2 short and then starts its own character, giving 0x82. Overlong forms matter
// because C0 8D, if accepted, would carry the value 13 and act as Enter.
TEST(StreamDecoder, DropsMalformedSequencesWithoutSwallowingWhatFollows) {
    const DecodeCase cases[] = {
        {"overlong NUL", "\xc0\x80", {}},
        {"overlong CR", "\xc0\x8d", {}},
        {"overlong three-byte", "\xe0\x80\x8d", {}},
        {"overlong four-byte", "\xf0\x80\x80\x8d", {}},
        {"surrogate", "\xed\xa0\x80", {}},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", {}},
        {"bytes never used", "\xf5\xfe\xff", {}},
        {"stray continuations",
         "\x80\xbf"
         "A",
         characters({'A'})},
        {"cut short by ASCII",
         "\xe2\x98"
         "A",
         characters({'A'})},
        {"cut short by Enter", "\xc3\r", characters({ENTER})},
        {"cut short by a lead", "\xe2\xc3\xa9", characters({0x82})},
        {"a lead byte breaks CR LF", "\r\xc3\n", characters({ENTER, ENTER})},
    };
    for (const auto& [what, bytes, keys] : cases) {
        EXPECT_EQ(decodeAll(bytes), keys) << what;
    }
}

// One decoder serves all the feeds, since the bytes held back and the memory of a last CR must
// outlive a single call.
TEST(StreamDecoder, CharactersAndLineEndsSplitBetweenReadsComeOutWhole) {
    Utf8KeyDecoder decoder;
    std::vector<Key> keys;
    const auto feed = [&](std::string_view bytes) {
        decoder.decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       keys);
    };
    // E2 98 BC is one character spread over three reads; no key may appear until its last byte is
    // in.
    feed("\xe2");
    feed("\x98");
    EXPECT_TRUE(keys.empty());
    feed("\xbc\r");
    EXPECT_EQ(keys, characters({15, ENTER}));  // Enter comes at once, without waiting for "\n"
    // The LF is still the second half of the CR from the read before, so only the 5 is added.
    feed("\n5");
    EXPECT_EQ(keys, characters({15, ENTER, '5'}));

    keys.clear();
    feed("\xe2\x98");
    // Forgets the two bytes held back. The BC that follows is then a stray continuation and is
    // dropped; without the reset it would complete the character and code 15 would come before the
    // x.
    decoder.reset();
    feed(
        "\xbc"
        "x");
    EXPECT_EQ(keys, characters({'x'}));
}

// ---------------------------------------------------------------------------------------------
// Snapshot text

// The rows of the one snapshot `text` holds, after checking its frame.
std::vector<std::u32string> onlySnapshot(std::string_view text) {
    const test::SnapshotStream stream = test::readSnapshots(text);
    EXPECT_EQ(stream.fault, "");
    EXPECT_EQ(stream.snapshots.size(), 1U);
    // With no snapshot this returns no rows instead of reading the front of an empty list, so
    // callers check for 25 lines before they index any.
    return stream.snapshots.empty() ? std::vector<std::u32string>{} : stream.snapshots.front();
}

TEST(StreamSnapshot, ABlankScreenIsTwentyFiveLinesOfEightyBlanksAndAFormFeedLine) {
    std::string expected;
    for (int row = 0; row < 25; ++row) {
        expected += std::string(80, ' ') + "\n";
    }
    expected += "\f\n";
    EXPECT_EQ(snapshotText(Screen{}), expected);
}

TEST(StreamSnapshot, CellsShowTheirCharactersInPlace) {
    Screen screen;
    const std::string_view hello = "HELLO";
    for (std::size_t i = 0; i < hello.size(); ++i) {
        screen.writeCell(1, static_cast<int>(i) + 1, static_cast<std::uint8_t>(hello[i]));
    }
    screen.writeCell(2, 40, 0xC4);  // a three-byte character
    screen.writeCell(2, 41, 0x82);  // a two-byte one
    screen.writeCell(25, 80, 15);
    const std::string text = snapshotText(screen);
    EXPECT_EQ(text.substr(0, 81), "HELLO" + std::string(75, ' ') + "\n");
    // The first row takes 80 bytes and a line end, so the second starts at byte 81. Its 39 blanks
    // are one byte each, which puts column 40 at 81 + 39; the two characters there take 3 + 2
    // bytes.
    EXPECT_EQ(text.substr(81 + 39, 5), "\xe2\x94\x80\xc3\xa9");
    const auto lines = onlySnapshot(text);
    ASSERT_EQ(lines.size(), 25U);
    // Counted in characters the row is still 39 + 2 + 39 = 80 wide, however many bytes each one
    // takes.
    EXPECT_EQ(lines[1], std::u32string(39, U' ') + U"\u2500\u00E9" + std::u32string(39, U' '));
    EXPECT_EQ(lines[24], std::u32string(79, U' ') + U"\u263C");
}

TEST(StreamSnapshot, EveryCodeInEveryModeStaysOffTheControlCharacters) {
    for (const auto mode : {Screen::Mode::Text, Screen::Mode::Graphics}) {
        Screen screen;
        if (mode == Screen::Mode::Graphics) {
            screen.enterGraphics();
        }
        for (int code = 0; code < 256; ++code) {
            // Lays the codes out 80 to a row from the top left. Code 15 lands in row 1, column 16,
            // and code 255 in row 4, column 16, since 255 = 3 * 80 + 15; these are the cells
            // looked up below with indexes from 0.
            screen.writeCell(1 + code / 80, 1 + code % 80, static_cast<std::uint8_t>(code));
        }
        // Drawn cells too, in graphics mode: a braille pattern in row 10.
        screen.setPixel(3, 73, true);
        const std::string text = snapshotText(screen);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Made unsigned before comparing: where char is signed, the bytes of multi-byte
            // characters are negative and would pass for control codes below 0x20.
            const auto byte = static_cast<unsigned char>(text[i]);
            // The text ends with a form feed and a line end, so the one form feed allowed is the
            // last byte but one.
            const bool formFeedLine = i == text.size() - 2;
            if (byte < 0x20 || byte == 0x7F) {
                EXPECT_TRUE(byte == '\n' || (byte == '\f' && formFeedLine))
                    << "raw byte " << int{byte} << " at " << i;
            }
        }
        const auto lines = onlySnapshot(text);
        ASSERT_EQ(lines.size(), 25U);
        EXPECT_EQ(lines[0][15], U'\u263C');
        EXPECT_EQ(lines[3][15], U' ');  // code 255
        if (mode == Screen::Mode::Graphics) {
            // Pixel (3, 73) lies in row 73 / 8 = 9 and column 3 / 8 = 0, counted from 0. Within
            // that cell it is at x 3, y 1, in the top left part, which is the first braille dot,
            // U+2801.
            EXPECT_EQ(lines[9][0], U'\u2801');
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The transcript

std::string transcriptOf(std::initializer_list<AccountEntry> entries, bool inputEchoed = false) {
    // One transcript takes all the entries, because the text of an entry depends on whether a
    // prompt is still waiting on its line.
    Transcript transcript(inputEchoed);
    std::string text;
    for (const AccountEntry& entry : entries) {
        text += transcript.textOf(entry);
    }
    // end() finishes a line left open: a last prompt "NUMBER ?" gets its line end only here.
    return text + transcript.end();
}

// A prompt is written without a line end, and the next entry decides how the line goes on: an
// answer or a break follows after a blank, while a refusal, report or description begins a new
// line. With input echoed, neither the answer nor its line end is written, so "DONE" follows
// "NUMBER ?" directly.
TEST(StreamTranscript, APromptWaitsOnItsLineAndItsAnswerOrBreakEndsIt) {
    using Kind = AccountEntry::Kind;
    struct Case {
        const char* what;
        // Already the finished transcript: transcriptOf runs while the table is being built, and
        // the loop only compares.
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"lines, empty ones included; blank screens write nothing",
         transcriptOf({{Kind::Line, "PLAYER  1"}, {Kind::NewScreen, ""}, {Kind::Line, ""}}),
         "PLAYER  1\n\n"},
        {"an answer after its prompt's blank; an empty one leaves the prompt alone",
         transcriptOf({{Kind::Prompt, "NUMBER ?"},
                       {Kind::Answer, "17"},
                       {Kind::Prompt, "AMOUNT ?"},
                       {Kind::Answer, ""}}),
         "NUMBER ? 17\nAMOUNT ?\n"},
        {"a refusal on its own line, then the prompt again",
         transcriptOf({{Kind::Prompt, "NUMBER ?"},
                       {Kind::Answer, "12abc"},
                       {Kind::Refusal, "Redo from start"},
                       {Kind::Prompt, "NUMBER ?"}}),
         "NUMBER ? 12abc\nRedo from start\nNUMBER ?\n"},
        {"a break continues the prompt's line; a report starts its own",
         transcriptOf({{Kind::Prompt, "NUMBER ?"},
                       {Kind::Break, "12*Break*"},
                       {Kind::Prompt, "AMOUNT ?"},
                       {Kind::Report, "Error 62 occurred"}}),
         "NUMBER ? 12*Break*\nAMOUNT ?\nError 62 occurred\n"},
        {"a description is a line of its own, also after a prompt still waiting",
         transcriptOf({{Kind::Description, "The wheel spins"},
                       {Kind::Prompt, "AGAIN ?"},
                       {Kind::Description, "The winning number is 14"}}),
         "The wheel spins\nAGAIN ?\nThe winning number is 14\n"},
        {"a terminal's own echo stands for the answer",
         transcriptOf({{Kind::Prompt, "NUMBER ?"}, {Kind::Answer, "17"}, {Kind::Line, "DONE"}},
                      true),
         "NUMBER ?DONE\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// The platform over pipes

struct Pipe {
    // The reading end, then the writing end, as pipe() fills them in; -1 marks an end that is
    // closed or was never opened.
    std::array<int, 2> ends{-1, -1};
    Pipe() { EXPECT_EQ(pipe(ends.data()), 0); }
    ~Pipe() {
        closeReading();
        closeWriting();
    }
    // A copy would hold the same descriptors and close them a second time, perhaps after the
    // numbers had gone to another pipe.
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int reading() const { return ends[0]; }
    int writing() const { return ends[1]; }
    void closeReading() { closeEnd(ends[0]); }
    void closeWriting() { closeEnd(ends[1]); }
    // Expects a single call to take all the bytes. With the pipe full the call waits for a reader,
    // so long input has to be written from a thread of its own.
    void write(std::string_view bytes) const {
        ASSERT_EQ(::write(writing(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Everything written so far, without waiting for more.
    std::string drain() const {
        // While the writing end is open, reading an empty pipe would wait for ever; non-blocking,
        // it fails at once and ends the loop. The old flags are put back afterwards. What is read
        // is gone from the pipe, so the next drain returns only newer output.
        const int flags = fcntl(reading(), F_GETFL);
        fcntl(reading(), F_SETFL, flags | O_NONBLOCK);
        std::string text;
        std::array<char, 4096> buffer{};
        ssize_t count = 0;
        while ((count = read(reading(), buffer.data(), buffer.size())) > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(count));
        }
        fcntl(reading(), F_SETFL, flags);
        return text;
    }

  private:
    // Takes the slot by reference and marks it -1, so a test may close an end early and the
    // destructor then passes over it.
    static void closeEnd(int& end) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
};

// Returns only at an event that is not a key press, so the writing end must be closed or about to
// be. An event other than the end of input fails the test but still ends the loop.
std::vector<Key> readUntilTheEnd(StreamPlatform& platform) {
    std::vector<Key> keys;
    for (;;) {
        const KeyEvent event = platform.readKey();
        if (event.kind != KeyEvent::Kind::Pressed) {
            EXPECT_EQ(event.kind, KeyEvent::Kind::InputEnded);
            return keys;
        }
        keys.push_back(event.key);
    }
}

TEST(StreamPlatform, ReadsTheKeysOfTheInputThenReportsItsEndForGood) {
    Pipe input;
    Pipe output;
    // Built after both pipes and so destroyed before them: the descriptors stay open for as long
    // as the platform lives.
    StreamPlatform platform(input.reading(), output.writing());
    input.write("2\r\n\xc3\xa9\x03\xe2\x98");  // the last character is cut short by the end
    // The platform sees the end of input only once no writing end is open; otherwise readKey would
    // wait for more after the last key.
    input.closeWriting();
    EXPECT_EQ(readUntilTheEnd(platform), characters({'2', ENTER, 0x82, CTRL_C}));
    EXPECT_EQ(platform.readKey().kind, KeyEvent::Kind::InputEnded);
    EXPECT_FALSE(platform.keyWaiting());
    EXPECT_EQ(output.drain(), "");
}

TEST(StreamPlatform, LongInputArrivesCompleteAcrossManyReads) {
    Pipe input;
    Pipe output;
    StreamPlatform platform(input.reading(), output.writing());
    // More than one read's worth, with characters straddling every possible boundary.
    std::string bytes;
    std::vector<Key> expected;
    for (int i = 0; i < 3000; ++i) {
        // Three rounds add 3 + 2 + 1 = 6 bytes and three keys, so the whole run is 6000 bytes for
        // 3000 keys. The uneven lengths shift characters and CR LF pairs against the edges of the
        // reads.
        bytes += i % 3 == 0 ? "\xe2\x98\xbc" : i % 3 == 1 ? "\r\n" : "z";
        expected.push_back(Key::character(i % 3 == 0 ? 15 : i % 3 == 1 ? ENTER : 'z'));
    }
    // Writes from a second thread, so that a full pipe holds up only the writer while this thread
    // goes on emptying it.
    std::thread writer([&] {
        input.write(bytes);
        input.closeWriting();
    });
    const auto keys = readUntilTheEnd(platform);
    writer.join();
    EXPECT_EQ(keys, expected);
}

TEST(StreamPlatform, KeyWaitingNeverBlocksAndDiscardDropsWhatWasRead) {
    Pipe input;
    Pipe output;
    StreamPlatform platform(input.reading(), output.writing());
    EXPECT_FALSE(platform.keyWaiting());  // the writer is still open: must return at once
    input.write("ab");
    EXPECT_TRUE(platform.keyWaiting());
    EXPECT_EQ(platform.readKey().key, Key::character('a'));
    // The b was written together with the a and is still unread; it must go, while the c written
    // afterwards must arrive.
    platform.discardWaitingKeys();
    EXPECT_FALSE(platform.keyWaiting());
    input.write("c");
    EXPECT_EQ(platform.readKey().key, Key::character('c'));
}

TEST(StreamPlatform, WaitingForAKeySleepsInsteadOfSpinning) {
    Pipe input;
    Pipe output;
    StreamPlatform platform(input.reading(), output.writing());
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        input.write("k");
    });
    timespec cpuBefore{};
    // Counts the processor time of this thread alone, so the writer's work does not enter into it.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuBefore);
    const auto wallBefore = std::chrono::steady_clock::now();
    const KeyEvent event = platform.readKey();
    const auto waited = std::chrono::steady_clock::now() - wallBefore;
    timespec cpuAfter{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuAfter);
    writer.join();

    EXPECT_EQ(event.key, Key::character('k'));
    // Less than the writer's 200 ms, because the writer may have begun its sleep before the clock
    // was read here.
    EXPECT_GE(waited, std::chrono::milliseconds(150));
    // The nanosecond difference may be negative, and the seconds make up for it: from 1.9 s to 2.1
    // s is 1 - 0.8 = 0.2 s.
    const double cpuSeconds = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                              static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) * 1e-9;
    // A loop that polled without sleeping would use up to the whole wait, about 0.2 s.
    EXPECT_LT(cpuSeconds, 0.05);
}

TEST(StreamPlatform, AnInterruptIsCtrlCAfterTheInputBeforeIt) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    {
        Pipe input;
        Pipe output;
        StreamPlatform platform(input.reading(), output.writing());
        // An interrupt while the game computes waits, like any key, for the next read.
        input.write("ab");
        // raise() signals the calling thread. Nothing has been read yet, and still a and b come
        // out before Ctrl+C: the interrupt takes its place behind the input already there.
        ASSERT_EQ(raise(SIGINT), 0);
        EXPECT_EQ(platform.readKey().key, Key::character('a'));
        EXPECT_EQ(platform.readKey().key, Key::character('b'));
        EXPECT_EQ(platform.readKey().key, Key::character(CTRL_C));

        // An interrupt while a key is awaited ends the wait at once.
        const pthread_t reader = pthread_self();
        std::thread interrupter([reader] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            pthread_kill(reader, SIGINT);
        });
        const KeyEvent event = platform.readKey();
        interrupter.join();
        EXPECT_EQ(event.kind, KeyEvent::Kind::Pressed);
        EXPECT_EQ(event.key, Key::character(CTRL_C));

        // One still pending as the platform goes is dropped, not let loose on the process.
        ASSERT_EQ(raise(SIGINT), 0);
    }
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // A null new set only asks for the current mask. SIGINT must not stay blocked in this thread
    // once the platform is gone.
    sigset_t blocked;
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    EXPECT_EQ(sigismember(&blocked, SIGINT), 0);
}

TEST(StreamPlatform, AnInterruptIgnoredAtStartStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
    {
        Pipe input;
        Pipe output;
        StreamPlatform platform(input.reading(), output.writing());
        struct sigaction during {};
        sigaction(SIGINT, nullptr, &during);
        EXPECT_EQ(during.sa_handler, SIG_IGN);
        // An ignored signal is thrown away by the system, so no Ctrl+C may show up, neither before
        // the z nor waiting behind it.
        ASSERT_EQ(raise(SIGINT), 0);
        input.write("z");
        EXPECT_EQ(platform.readKey().key, Key::character('z'));
        EXPECT_FALSE(platform.keyWaiting());
    }
    // Puts back the disposition found at the start, as later tests in the same process would
    // otherwise ignore SIGINT too.
    sigaction(SIGINT, &before, nullptr);
}

TEST(StreamPlatform, WritesASnapshotAtEachAwaitedAnswerAndAtTheEndOnly) {
    Pipe input;
    Pipe output;
    StreamPlatform platform(input.reading(), output.writing());
    Screen screen;
    screen.writeCell(1, 1, 'Q');

    platform.present(screen, CursorView{true, 1, 2, false});
    platform.bell();
    platform.pause(std::chrono::milliseconds(500));
    EXPECT_EQ(output.drain(), "");

    platform.answerAwaited(screen);
    EXPECT_EQ(output.drain(), snapshotText(screen));

    screen.writeCell(1, 2, 'R');
    platform.programEnding(screen, StopKind::Normal);
    // Handed a blank screen, this call must write nothing: the output drained next is exactly one
    // snapshot, the one with the R from programEnding.
    platform.programEnded(Screen{}, StopKind::Normal);
    EXPECT_EQ(output.drain(), snapshotText(screen));
    EXPECT_FALSE(platform.isConsole());
}

TEST(StreamPlatform, AClosedOutputEndsTheRunQuietlyAndSigpipeComesBackAfter) {
    struct sigaction before {};
    sigaction(SIGPIPE, nullptr, &before);
    {
        Pipe input;
        Pipe output;
        StreamPlatform platform(input.reading(), output.writing());
        input.write("5\r");
        // With no reader left, a write to this pipe fails and raises SIGPIPE, which by default
        // ends the process.
        output.closeReading();
        platform.answerAwaited(Screen{});  // would raise SIGPIPE if it were not ignored
        // The 5 and the Enter are still unread, but the lost output comes first and readKey
        // reports Closed instead of a key.
        EXPECT_EQ(platform.readKey().kind, KeyEvent::Kind::Closed);
    }
    struct sigaction after {};
    sigaction(SIGPIPE, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(StreamPlatform, TimeOfDayIsTheLocalClock) {
    Pipe input;
    Pipe output;
    StreamPlatform platform(input.reading(), output.writing());
    const TimeOfDay time = platform.timeOfDay();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    EXPECT_GE(time.hundredths, 0);
    EXPECT_LE(time.hundredths, 99);
    const int seconds = time.hour * 3600 + time.minute * 60 + time.second;
    const int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The distance around the clock, so that midnight between the two readings does no harm:
    // 23:59:59 against 00:00:00 gives 86399, which counts as one second apart. Adding 86400 keeps
    // the left side of % from going negative.
    const int apart = (seconds - expected + 86400) % 86400;
    EXPECT_TRUE(apart <= 2 || apart >= 86398) << seconds << " vs " << expected;
}

}  // namespace
}  // namespace monozero
