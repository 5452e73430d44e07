// sound: synthesises the game's nine sounds as 16-bit mono WAV files at 22050 Hz.
//
//   sound <out-folder>      writes snd_01.wav ... snd_09.wav
//
// snd_01 is the menu music, a 16-second loop: every note is mixed into a ring buffer, so a
// note still ringing at the end of the loop carries on at its start and the loop has no seam.
// The others are short effects. Everything is computed from fixed numbers (the noise comes from
// a fixed-seed generator), so the files come out the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A fixed-seed generator for the hi-hat and the key click noise.
struct Noise {
    uint32_t state = 0x2545F491u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

enum class Voice { Bell, Pluck, Bass, Brass, Square, Sine };

// One partial-based tone; `t` in seconds from the note's start.
double tone(Voice v, double hz, double t) {
    const double w = 2 * kPi * hz * t;
    switch (v) {
        case Voice::Bell:
            return std::sin(w) + 0.45 * std::sin(2.0 * w) * std::exp(-t * 6) +
                   0.25 * std::sin(3.01 * w) * std::exp(-t * 9) +
                   0.12 * std::sin(4.2 * w) * std::exp(-t * 14);
        case Voice::Pluck:
            return std::sin(w) + 0.3 * std::sin(2 * w) * std::exp(-t * 8) +
                   0.15 * std::sin(3 * w) * std::exp(-t * 12);
        case Voice::Bass: {
            // A soft triangle: odd partials falling with the square of their number.
            double s = 0;
            for (int k = 1; k <= 7; k += 2) s += std::sin(k * w) / (k * k) * ((k / 2) % 2 ? -1 : 1);
            return s * 0.81 * 1.2;
        }
        case Voice::Brass: {
            double s = 0;
            for (int k = 1; k <= 8; ++k) s += std::sin(k * w) / k * std::exp(-0.12 * k);
            return s * 0.7;
        }
        case Voice::Square: {
            double s = 0;
            for (int k = 1; k <= 9; k += 2) s += std::sin(k * w) / k;
            return s * 0.9;
        }
        case Voice::Sine:
            return std::sin(w);
    }
    return 0;
}

// Attack, then exponential decay, then a short release at the end of `length`.
double envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    double e = t < attack ? t / attack : std::exp(-(t - attack) * decay);
    const double release = std::min(0.03, length * 0.3);
    if (t > length - release) e *= (length - t) / release;
    return e;
}

struct Track {
    std::vector<double> samples;
    bool ring = false;  // notes past the end wrap round to the start (the music loop)

    explicit Track(double seconds, bool loop = false)
        : samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), ring(loop) {}

    void add(size_t i, double v) {
        if (i < samples.size()) {
            samples[i] += v;
        } else if (ring) {
            samples[i % samples.size()] += v;
        }
    }

    void note(Voice v, double midi, double start, double length, double gain, double attack = 0.005,
              double decay = 3.0, double vibrato = 0) {
        const double hz = midiHz(midi);
        const size_t first = static_cast<size_t>(std::lround(start * kRate));
        const size_t count = static_cast<size_t>(std::lround(length * kRate));
        for (size_t k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double f = vibrato > 0 ? hz * (1 + vibrato * std::sin(2 * kPi * 6 * t)) : hz;
            add(first + k, gain * envelope(t, length, attack, decay) * tone(v, f, t));
        }
    }

    // A sine whose pitch glides from `fromHz` to `toHz`.
    void sweep(double fromHz, double toHz, double start, double length, double gain) {
        const size_t first = static_cast<size_t>(std::lround(start * kRate));
        const size_t count = static_cast<size_t>(std::lround(length * kRate));
        double phase = 0;
        for (size_t k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double hz = fromHz + (toHz - fromHz) * (t / length);
            phase += 2 * kPi * hz / kRate;
            add(first + k, gain * envelope(t, length, 0.004, 10) *
                               (std::sin(phase) + 0.2 * std::sin(2 * phase)));
        }
    }

    void noise(Noise& n, double start, double length, double gain, double decay) {
        const size_t first = static_cast<size_t>(std::lround(start * kRate));
        const size_t count = static_cast<size_t>(std::lround(length * kRate));
        double last = 0;
        for (size_t k = 0; k < count; ++k) {
            const double t = static_cast<double>(k) / kRate;
            const double white = n.next();
            const double bright = white - last;  // a first difference: hiss without rumble
            last = white;
            add(first + k, gain * envelope(t, length, 0.001, decay) * bright);
        }
    }

    // Scales to the given peak; short effects also get a 2 ms fade at both ends.
    void finish(double peak) {
        double top = 0;
        for (double s : samples) top = std::max(top, std::fabs(s));
        const double k = top > 0 ? peak / top : 0;
        for (double& s : samples) s *= k;
        if (ring) return;
        const size_t fade = std::min(samples.size() / 2, static_cast<size_t>(kRate / 500));
        for (size_t i = 0; i < fade; ++i) {
            const double g = static_cast<double>(i) / static_cast<double>(fade);
            samples[i] *= g;
            samples[samples.size() - 1 - i] *= g;
        }
    }
};

bool writeWav(const std::string& file, const Track& track) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    const uint32_t bytes = static_cast<uint32_t>(track.samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double s : track.samples) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(out);
}

// Menu music: 8 bars of 4/4 at 120 beats a minute in C major, I-vi-IV-V twice; bass, plucked
// chords on the off-beats, a bell melody and a soft hi-hat.
Track music() {
    const double beat = 0.5;
    Track t(8 * 4 * beat, true);
    Noise n;
    const int roots[8] = {48, 45, 41, 43, 48, 45, 41, 43};  // C A F G
    const int chords[8][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                              {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67}};
    // Melody in beats: (start beat, length in beats, midi note); 0 is a rest.
    const double melody[][3] = {
        {0, 1, 76},      {1, 0.5, 79},    {1.5, 0.5, 76}, {2, 1, 72},  {3, 1, 74},   {4, 1.5, 76},
        {5.5, 0.5, 72},  {6, 1, 69},      {7, 1, 72},     {8, 1, 77},  {9, 0.5, 76}, {9.5, 0.5, 74},
        {10, 1, 72},     {11, 1, 69},     {12, 1, 71},    {13, 1, 74}, {14, 2, 79},  {16, 1, 76},
        {17, 0.5, 79},   {17.5, 0.5, 81}, {18, 1, 79},    {19, 1, 76}, {20, 1, 72},  {21, 0.5, 74},
        {21.5, 0.5, 76}, {22, 2, 72},     {24, 1, 77},    {25, 1, 81}, {26, 1, 79},  {27, 1, 77},
        {28, 1, 76},     {29, 1, 74},     {30, 2, 72},
    };
    for (int bar = 0; bar < 8; ++bar) {
        const double b0 = bar * 4 * beat;
        t.note(Voice::Bass, roots[bar], b0, 0.9, 0.55, 0.01, 2.0);
        t.note(Voice::Bass, roots[bar] + 7, b0 + 2 * beat, 0.9, 0.45, 0.01, 2.0);
        for (int off = 0; off < 4; ++off)
            for (int k = 0; k < 3; ++k)
                t.note(Voice::Pluck, chords[bar][k], b0 + (off + 0.5) * beat, 0.35, 0.12, 0.004, 9);
        for (int h = 0; h < 8; ++h) t.noise(n, b0 + h * beat / 2, 0.06, h % 2 ? 0.05 : 0.03, 60);
    }
    for (const auto& m : melody)
        t.note(Voice::Bell, m[2], m[0] * beat, m[1] * beat + 0.35, 0.32, 0.006, 2.2);
    t.finish(0.70);
    return t;
}

Track popup() {
    Track t(0.16);
    t.sweep(520, 1250, 0, 0.14, 0.8);
    t.finish(0.8);
    return t;
}

Track keyClick() {
    Track t(0.06);
    Noise n;
    n.state = 0x9E3779B9u;
    t.noise(n, 0, 0.03, 0.6, 120);
    t.note(Voice::Sine, 90, 0, 0.045, 0.6, 0.001, 80);  // a short tick at about 1.5 kHz
    t.finish(0.7);
    return t;
}

Track selectChime() {
    Track t(0.4);
    t.note(Voice::Bell, 88, 0, 0.25, 0.6, 0.003, 10);   // E6
    t.note(Voice::Bell, 93, 0.08, 0.3, 0.6, 0.003, 9);  // A6
    t.finish(0.75);
    return t;
}

Track clearFanfare() {
    Track t(1.7);
    const int arp[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) t.note(Voice::Brass, arp[i], i * 0.12, 0.22, 0.5, 0.01, 4);
    for (int k : {72, 76, 79, 84}) t.note(Voice::Brass, k, 0.5, 1.15, 0.35, 0.02, 1.8, 0.004);
    for (int i = 0; i < 6; ++i)
        t.note(Voice::Bell, 96 + (i % 3) * 3, 0.55 + i * 0.09, 0.4, 0.18, 0.003, 8);
    t.finish(0.8);
    return t;
}

Track wrongBuzz() {
    Track t(0.5);
    t.note(Voice::Square, 57, 0, 0.2, 0.5, 0.005, 3, 0.01);      // A3
    t.note(Voice::Square, 53, 0.22, 0.26, 0.5, 0.005, 3, 0.01);  // F3
    t.finish(0.6);
    return t;
}

Track hintSparkle() {
    Track t(0.75);
    const int run[6] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) t.note(Voice::Bell, run[i], i * 0.06, 0.4, 0.45, 0.002, 8);
    t.finish(0.7);
    return t;
}

Track shopDing() {
    Track t(0.6);
    t.note(Voice::Bell, 83, 0, 0.12, 0.5, 0.002, 12);   // B5
    t.note(Voice::Bell, 88, 0.09, 0.5, 0.6, 0.002, 6);  // E6
    t.note(Voice::Sine, 100, 0.09, 0.35, 0.15, 0.002, 10);
    t.finish(0.75);
    return t;
}

Track dailyJingle() {
    Track t(1.3);
    const double notes[][2] = {{79, 0}, {84, 0.12}, {88, 0.24}, {91, 0.36}, {88, 0.5}, {91, 0.62}};
    for (const auto& n : notes) t.note(Voice::Bell, n[0], n[1], 0.35, 0.5, 0.003, 6);
    for (int k : {72, 76, 79}) t.note(Voice::Pluck, k, 0.62, 0.6, 0.2, 0.005, 4);
    for (int i = 0; i < 4; ++i)
        t.note(Voice::Bell, 98 + i * 2, 0.8 + i * 0.07, 0.3, 0.15, 0.002, 10);
    t.finish(0.75);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound <out-folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const Track tracks[9] = {music(),     popup(),       keyClick(), selectChime(), clearFanfare(),
                             wrongBuzz(), hintSparkle(), shopDing(), dailyJingle()};
    for (int i = 0; i < 9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "snd_%02d.wav", i + 1);
        if (!writeWav(folder + name, tracks[i])) {
            std::fprintf(stderr, "sound: cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
