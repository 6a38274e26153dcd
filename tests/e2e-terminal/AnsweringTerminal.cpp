/*
 * Plays the terminal's side of a game run in a pseudo-terminal, replying to each device attributes
 * query with the scripted bytes for that round. Output is scanned for queries, whose answer pieces
 * join a queue with due times; pump sends what is due, then reads more. Replies go out only while
 * one of the waiting methods runs, since nothing works in the background.
 */
#include "AnsweringTerminal.h"

#include <algorithm>

namespace monozero::test {

namespace {

constexpr std::string_view DEVICE_ATTRIBUTES_QUERY = "\x1b[c";

}  // namespace

AnsweringTerminal::AnsweringTerminal(PtyGame& game, std::vector<Answer> answers)
    : game_(game), answers_(std::move(answers)) {}

void AnsweringTerminal::noteQuestions() {
    const std::string& output = game_.output();
    for (;;) {
        const auto found = output.find(DEVICE_ATTRIBUTES_QUERY, scanned_);
        if (found == std::string::npos) {
            // The start of a query cut by the read stays to be scanned again.
            scanned_ =
                std::max(scanned_, output.size() -
                                       std::min(output.size(), DEVICE_ATTRIBUTES_QUERY.size() - 1));
            return;
        }
        scanned_ = found + DEVICE_ATTRIBUTES_QUERY.size();
        // A query beyond the scripted answers still counts as a round, but gets no reply.
        const auto round = static_cast<std::size_t>(roundsAsked_++);
        if (round >= answers_.size()) {
            continue;
        }
        auto at = Clock::now();
        for (const Piece& piece : answers_[round]) {
            // Delays add up: pieces of 10 ms and 20 ms fall due 10 ms and 30 ms after the query is
            // noticed.
            at += piece.delay;
            due_.push_back(Due{at, piece.bytes});
        }
    }
}

void AnsweringTerminal::sendDue() {
    while (!due_.empty() && due_.front().at <= Clock::now()) {
        game_.type(due_.front().bytes);
        due_.pop_front();
    }
}

bool AnsweringTerminal::pump(Clock::time_point deadline) {
    sendDue();
    // Reading stops at the front piece's time, so a silent game cannot hold up a reply.
    const auto until = due_.empty() ? deadline : std::min(deadline, due_.front().at);
    if (game_.readSome(until)) {
        noteQuestions();
        return true;
    }
    if (Clock::now() < until) {
        return false;  // the terminal closed
    }
    return Clock::now() < deadline;  // a piece fell due
}

bool AnsweringTerminal::readUntil(std::string_view text, std::size_t from, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    // Queries in output already read are noted here, as pump scans only after a successful read.
    noteQuestions();
    while (game_.output().find(text, from) == std::string::npos) {
        if (!pump(deadline)) {
            return false;
        }
    }
    return true;
}

void AnsweringTerminal::readFor(Clock::duration span) {
    const auto deadline = Clock::now() + span;
    while (Clock::now() < deadline && pump(deadline)) {
    }
}

bool AnsweringTerminal::awaitRounds(int rounds, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    noteQuestions();
    while (roundsAsked_ < rounds) {
        if (!pump(deadline)) {
            return false;
        }
    }
    return true;
}

void AnsweringTerminal::answerAll(Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        sendDue();
        // Pieces still undue at the deadline stay queued for a later call.
        if (due_.empty() || !pump(deadline)) {
            return;
        }
    }
}

}  // namespace monozero::test
