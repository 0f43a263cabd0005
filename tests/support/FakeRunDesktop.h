#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "run/RunDesktop.h"

// Stands in for the desktop: records what the run asks for and answers
// from a script.
class FakeRunDesktop : public RunDesktop {
public:
    struct Message {
        std::string text;
        BoxType type;
        bool operator==(const Message& other) const
        {
            return text == other.text && type == other.type;
        }
        friend void PrintTo(const Message& message, std::ostream* os)
        {
            *os << '"' << message.text << (message.type == BoxType::Ok ? "\" (OK)" : "\" (OK/Cancel)");
        }
    };

    BoxAnswer ShowMessage(const std::string& text, BoxType type) override
    {
        m_messages.push_back({text, type});
        if (m_whileShown)
            m_whileShown();
        if (m_answers.empty())
            return BoxAnswer::Ok;
        const BoxAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    bool OpenDocument(const std::string& path) override
    {
        m_opened.push_back(path);
        return m_bOpenerStarts;
    }
    void BeginBusy() override { ++m_nBusy; }
    void EndBusy() override { --m_nBusy; }

    std::function<void()> m_whileShown;  // what happens while a box is open
    std::deque<BoxAnswer> m_answers;   // for the boxes, in order; then OK
    std::vector<Message> m_messages;
    std::vector<std::string> m_opened;
    bool m_bOpenerStarts = true;       // what OpenDocument answers
    int m_nBusy = 0;
};
