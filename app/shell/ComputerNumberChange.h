#pragma once
// Changing this computer's number (1 to 9): the warning question, the check
// against the numbers of the other computers the channel knows, the message
// that tells them the new number, and the stored setting
// "Settings"/"ComputerNumber".

class CUdpCommunication;

namespace zor::shell {

class CComputerNumberChange
{
public:
    enum class Outcome {
        Unchanged,  // the same number: nothing asked, nothing written
        KeepOld,    // the user stepped back: the old number goes back into the field
        Changed,    // stored (and announced while the channel listens)
    };

    static constexpr int kMin = 1;
    static constexpr int kMax = 9;

    // channel: the application's channel while it listens, else null.
    explicit CComputerNumberChange(CUdpCommunication* channel) : m_channel(channel) {}

    // The number in force (the setting, else the machine's, else 1).
    static int Current();
    Outcome Apply(int oldNumber, int newNumber);

private:
    CUdpCommunication* m_channel;
};

}  // namespace zor::shell
