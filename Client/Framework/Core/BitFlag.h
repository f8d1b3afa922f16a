#pragma once
// A set of bit flags in one int.

#include <string>

namespace Client::Framework::Core {

class BitFlag {
public:
    int flag = 0;

    int Get() const { return flag; }
    void Set(int value) { flag = value; }
    void Add(int bits) { flag |= bits; }
    void Remove(int bits) { flag &= ~bits; }
    bool IsContain(int bits) const { return (flag & bits) != 0; }   // any bit in common
    bool IsEqual(int value) const { return flag == value; }
    // 32 characters "0"/"1", bit 31 first.
    std::string ToString() const {
        std::string text(32, '0');
        const auto bits = static_cast<unsigned>(flag);
        for (int i = 0; i < 32; ++i)
            if (bits & (1u << i)) text[31 - i] = '1';
        return text;
    }
};

}  // namespace Client::Framework::Core
