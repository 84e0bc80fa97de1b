// The card voices: naming a play, the beating phrases, the bomb cries, the
// hand played out, the ten-cards silence, SilenceForCard and the voice folders,
// with scripted random picks.
#include "CardVoice.h"
#include "RulesTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers the scripted picks in order (0 when they run out) and keeps the
// ranges asked for.
class ScriptedRandom : public IVoiceRandom {
public:
    // With no script given each pick is 0, so rows whose result does not hang on a pick can leave
    // the list empty.
    explicit ScriptedRandom(std::vector<int> picks = {}) : m_picks(std::move(picks)) { }
    int Below(int n) override
    {
        // The range is noted before the script is consulted, so a call past the end of the script
        // is still recorded. The size of ranges is therefore the number of picks asked for, which
        // the pass test uses to show that no pick was made.
        ranges.push_back(n);
        // The scripted value is returned as it stands, without being held below n, so a script has
        // to stay inside the range the code asks for.
        const int v = m_next < m_picks.size() ? m_picks[m_next] : 0;
        ++m_next;
        return v;
    }
    std::vector<int> ranges;

private:
    std::vector<int> m_picks;
    size_t m_next = 0;
};

// The value is a rank counted from 1 for a three, so 8 is the ten, 9 the jack, 12 the ace and 13
// the two. 15 and 16 are the two jokers, and 0 and 14 name nothing. Pairs and triples repeat the
// rank's text: value 8 gives "10", "1010" and "101010".
TEST(CardVoiceTest, NamesEveryValueOfSinglesPairsAndTriples)
{
    struct Row {
        DWORD type;
        int value;
        const char* name;
    };
    const Row rows[] = {
        {PLAY_SINGLE, 1, "3"},
        {PLAY_SINGLE, 8, "10"},
        {PLAY_SINGLE, 9, "J"},
        {PLAY_SINGLE, 12, "A"},
        {PLAY_SINGLE, 13, "2"},
        {PLAY_SINGLE, 15, "joker_xiao"},
        {PLAY_SINGLE, 16, "joker_da"},
        {PLAY_SINGLE, 14, ""},
        {PLAY_SINGLE, 0, ""},
        {PLAY_PAIR, 1, "33"},
        {PLAY_PAIR, 3, "55"},
        {PLAY_PAIR, 7, "99"},
        {PLAY_PAIR, 8, "1010"},
        {PLAY_PAIR, 10, "QQ"},
        {PLAY_PAIR, 13, "22"},
        {PLAY_PAIR, 15, "joker_xiaodui"},
        {PLAY_PAIR, 16, "joker_dadui"},
        {PLAY_TRIPLE, 1, "333"},
        {PLAY_TRIPLE, 7, "999"},
        {PLAY_TRIPLE, 8, "101010"},
        {PLAY_TRIPLE, 11, "KKK"},
        {PLAY_TRIPLE, 13, "222"},
        {PLAY_TRIPLE, 15, ""},
        {PLAY_STRAIGHT, 5, "shunzi"},
        {PLAY_PAIRS_RUN, 5, "liandui"},
        {PLAY_TRIPLES_RUN, 5, "feiji"},
        {PLAY_TRIPLE_PAIR, 5, ""},
        {PLAY_TRIPLES_WITH_PAIRS, 5, ""},
        {0, 5, ""},
    };
    for (const Row& r : rows) {
        ScriptedRandom random;
        // The count is 3 for all rows, singles and runs included, so these names are expected to
        // come from type and value alone. The message prints both, since a failure inside the loop
        // would not otherwise show its row.
        EXPECT_STREQ(r.name, PlayVoiceName(r.type, 3, r.value, random)) << r.type << " " << r.value;
    }
}

TEST(CardVoiceTest, BombsAndTheirEffects)
{
    // The two picks are used up by the first two bombs: 0 gives "Boom" and 1 gives "Boom2".
    ScriptedRandom random({0, 1});
    EXPECT_STREQ("Boom", PlayVoiceName(PLAY_BOMB, 4, 5, random));
    EXPECT_STREQ("Boom2", PlayVoiceName(PLAY_BOMB_RUN, 8, 5, random));
    EXPECT_EQ((std::vector<int> {2, 2}), random.ranges);
    // For joker bombs the count picks the name, four against three; the script has run out by now,
    // so a pick here would be 0.
    EXPECT_STREQ("tianwangzha", PlayVoiceName(PLAY_JOKER_BOMB, 4, 16, random));
    EXPECT_STREQ("wangzha", PlayVoiceName(PLAY_JOKER_BOMB, 3, 16, random));

    struct Row {
        DWORD type;
        int count;
        const char* effect;
    };
    // An ordinary bomb's effect grows with its count: 4 is small, 5 middle, 6 and 8 big. Joker
    // bombs have their own scale, where four is big and both three and two are middle. An empty
    // name means the play has no effect sound.
    const Row rows[] = {
        {PLAY_STRAIGHT, 5, "Snd_abtsingle"},
        {PLAY_PAIRS_RUN, 6, "Snd_abtcouple"},
        {PLAY_TRIPLES_RUN, 6, "Snd_feiji"},
        {PLAY_BOMB, 4, "Snd_bombsmall"},
        {PLAY_BOMB, 5, "Snd_bombmiddle"},
        {PLAY_BOMB, 6, "Snd_bombbig"},
        {PLAY_BOMB, 8, "Snd_bombbig"},
        {PLAY_BOMB_RUN, 8, "Snd_bombbig"},
        {PLAY_JOKER_BOMB, 4, "Snd_bombbig"},
        {PLAY_JOKER_BOMB, 3, "Snd_bombmiddle"},
        {PLAY_JOKER_BOMB, 2, "Snd_bombmiddle"},
        {PLAY_SINGLE, 1, ""},
        {PLAY_PAIR, 2, ""},
        {PLAY_TRIPLE, 3, ""},
        {PLAY_TRIPLE_PAIR, 5, ""},
    };
    for (const Row& r : rows)
        EXPECT_STREQ(r.effect, PlayEffectName(r.type, r.count)) << r.type << " " << r.count;
}

TEST(CardVoiceTest, VoiceFoldersBySex)
{
    EXPECT_STREQ("CardSound\\MaleSound\\55.mp3", VoiceFile("55", VOICE_MALE));
    EXPECT_STREQ("CardSound\\FemaleSound\\female_55.mp3", VoiceFile("55", VOICE_FEMALE));
    EXPECT_STREQ("CardSound\\throw.mp3", VoiceFile("throw", VOICE_NONE));
    // A sex that is none of the three constants gives an empty path instead of falling back to a
    // folder. The last row of the tree test leans on this kind of value.
    EXPECT_STREQ("", VoiceFile("55", 2));
    // Only 0 maps to the male voice here; the other values tried, 2 and -1 included, come out
    // female.
    EXPECT_EQ(VOICE_MALE, VoiceSexOf(0));
    EXPECT_EQ(VOICE_FEMALE, VoiceSexOf(1));
    EXPECT_EQ(VOICE_FEMALE, VoiceSexOf(2));
    EXPECT_EQ(VOICE_FEMALE, VoiceSexOf(-1));
}

// The whole tree: (t, n, v, c, p, lead, mark, SilenceForCard, sex, picks)
// gives the files in order and the mark after.
TEST(CardVoiceTest, TreeOfAPlay)
{
    struct Row {
        const char* label;
        CardVoicePlay play;
        // The mark records that the one silent play has happened. A play leaving 10 or 1 cards
        // with the mark unset makes no sound at all, effect included, and sets it; 11 or 0 cards
        // left does neither. With silence set the mark stays untouched even at ten cards, and the
        // throw sound replaces the voice while the effect is kept.
        BOOL mark, silence;
        int sex;
        std::vector<int> picks;
        // "M:name" male, "F:name" female, "N:name" no voice folder.
        std::vector<std::string> files;
        BOOL markAfter;
    };
    // A beating phrase needs a play that is not a lead. Runs use one over their own type, with
    // pick 0 "dashang" and 1 "guanshang", while singles and pairs still say their rank. A bomb
    // over a bomb takes a cry such as "boomya2" for pick 2, and so does a joker bomb over linked
    // bombs. When leading, the earlier type is ignored. Going out with a straight of seven puts
    // "taopai" first; six cards or a bomb do not.
    const Row rows[] = {
        {"lead a pair of 5s", {PLAY_PAIR, 2, 3, 20, 0, TRUE}, FALSE, FALSE, 0, {}, {"M:55"}, FALSE},
        {"a pair of 6s beats a pair", {PLAY_PAIR, 2, 4, 20, PLAY_PAIR, FALSE}, FALSE, FALSE, 1, {},
            {"F:66"}, FALSE},
        {"a single beats a single", {PLAY_SINGLE, 1, 13, 20, PLAY_SINGLE, FALSE}, FALSE, FALSE, 0,
            {}, {"M:2"}, FALSE},
        {"a straight beats a straight", {PLAY_STRAIGHT, 5, 6, 20, PLAY_STRAIGHT, FALSE}, FALSE,
            FALSE, 0, {1}, {"M:guanshang", "N:Snd_abtsingle"}, FALSE},
        {"pick 3 is the second daniyidian", {PLAY_PAIRS_RUN, 6, 6, 20, PLAY_PAIRS_RUN, FALSE},
            FALSE, FALSE, 1, {3}, {"F:daniyidian", "N:Snd_abtcouple"}, FALSE},
        {"a straight led on a free table", {PLAY_STRAIGHT, 5, 6, 20, PLAY_STRAIGHT, TRUE}, FALSE,
            FALSE, 0, {}, {"M:shunzi", "N:Snd_abtsingle"}, FALSE},
        {"a plane over a straight names the plane",
            {PLAY_TRIPLES_RUN, 6, 6, 20, PLAY_STRAIGHT, FALSE}, FALSE, FALSE, 0, {},
            {"M:feiji", "N:Snd_feiji"}, FALSE},
        {"a bomb on a pair", {PLAY_BOMB, 4, 6, 20, PLAY_PAIR, FALSE}, FALSE, FALSE, 0, {1},
            {"M:Boom2", "N:Snd_bombsmall"}, FALSE},
        {"a bomb on a straight", {PLAY_BOMB, 5, 6, 20, PLAY_STRAIGHT, FALSE}, FALSE, FALSE, 0, {0},
            {"M:Boom", "N:Snd_bombmiddle"}, FALSE},
        {"a bomb on a bomb", {PLAY_BOMB, 6, 6, 20, PLAY_BOMB, FALSE}, FALSE, FALSE, 1, {2},
            {"F:boomya2", "N:Snd_bombbig"}, FALSE},
        {"joker bomb on linked bombs", {PLAY_JOKER_BOMB, 4, 16, 20, PLAY_BOMB_RUN, FALSE}, FALSE,
            FALSE, 0, {3}, {"M:boomya3", "N:Snd_bombbig"}, FALSE},
        {"a bomb led where a bomb lay", {PLAY_BOMB, 4, 6, 20, PLAY_BOMB, TRUE}, FALSE, FALSE, 0,
            {0}, {"M:Boom", "N:Snd_bombsmall"}, FALSE},
        {"a joker bomb of three led", {PLAY_JOKER_BOMB, 3, 16, 20, 0, TRUE}, FALSE, FALSE, 0, {},
            {"M:wangzha", "N:Snd_bombmiddle"}, FALSE},
        {"first play to ten cards is silent", {PLAY_BOMB, 4, 6, 10, PLAY_PAIR, FALSE}, FALSE, FALSE,
            0, {}, {}, TRUE},
        {"first play to one card is silent", {PLAY_SINGLE, 1, 5, 1, 0, TRUE}, FALSE, FALSE, 0, {},
            {}, TRUE},
        {"later plays speak again", {PLAY_SINGLE, 1, 5, 3, 0, TRUE}, TRUE, FALSE, 0, {}, {"M:7"},
            TRUE},
        {"eleven cards left speaks", {PLAY_SINGLE, 1, 5, 11, 0, TRUE}, FALSE, FALSE, 0, {}, {"M:7"},
            FALSE},
        {"long straight led out", {PLAY_STRAIGHT, 7, 6, 0, 0, TRUE}, TRUE, FALSE, 0, {},
            {"M:taopai", "M:shunzi", "N:Snd_abtsingle"}, TRUE},
        {"long straight out beating a straight", {PLAY_STRAIGHT, 7, 6, 0, PLAY_STRAIGHT, FALSE},
            TRUE, FALSE, 1, {0}, {"F:taopai", "F:dashang", "N:Snd_abtsingle"}, TRUE},
        {"six cards out is no taopai", {PLAY_PAIRS_RUN, 6, 6, 0, 0, TRUE}, TRUE, FALSE, 0, {},
            {"M:liandui", "N:Snd_abtcouple"}, TRUE},
        {"a bomb out is no taopai", {PLAY_BOMB, 8, 6, 0, 0, TRUE}, TRUE, FALSE, 0, {0},
            {"M:Boom", "N:Snd_bombbig"}, TRUE},
        {"out with no mark yet is not silent", {PLAY_SINGLE, 1, 5, 0, 0, TRUE}, FALSE, FALSE, 0, {},
            {"M:7"}, FALSE},
        {"SilenceForCard: a bomb", {PLAY_BOMB, 4, 6, 10, PLAY_BOMB, FALSE}, FALSE, TRUE, 0, {},
            {"N:throw", "N:Snd_bombsmall"}, FALSE},
        {"SilenceForCard: a pair", {PLAY_PAIR, 2, 3, 20, 0, TRUE}, FALSE, TRUE, 1, {}, {"N:throw"},
            FALSE},
        {"a type without a voice", {PLAY_TRIPLE_PAIR, 5, 3, 20, 0, TRUE}, FALSE, FALSE, 0, {}, {},
            FALSE},
        {"a sex without a voice keeps the effect", {PLAY_STRAIGHT, 5, 6, 20, 0, TRUE}, FALSE, FALSE,
            2, {}, {"N:Snd_abtsingle"}, FALSE},
    };
    for (const Row& r : rows) {
        ScriptedRandom random(r.picks);
        // CardVoiceFiles changes the mark it is given, so each row works on its own copy and the
        // result is compared with markAfter below.
        BOOL mark = r.mark;
        std::vector<std::string> want;
        for (const std::string& f : r.files) {
            const int sex = f[0] == 'M' ? VOICE_MALE : f[0] == 'F' ? VOICE_FEMALE : VOICE_NONE;
            // The two-character prefix is cut off and the path built by VoiceFile itself, so this
            // test checks which files are chosen and in what order; the folder texts are pinned in
            // VoiceFoldersBySex.
            want.push_back(std::string(VoiceFile(f.substr(2).c_str(), sex)));
        }
        std::vector<std::string> got;
        for (const CString& f : CardVoiceFiles(r.play, r.sex, r.silence, mark, random))
            got.push_back(std::string(f));
        // Whole lists are compared, so an extra file or a swapped voice and effect fails, and an
        // empty list demands complete silence.
        EXPECT_EQ(want, got) << r.label;
        EXPECT_EQ(r.markAfter, mark) << r.label;
    }
}

TEST(CardVoiceTest, PassVoices)
{
    // The picks 0, 1 and 2 walk through the three pass phrases, one range of 3 asked for each
    // call.
    ScriptedRandom random({0, 1, 2});
    EXPECT_STREQ("CardSound\\MaleSound\\yaobuqi.mp3", PassVoiceFile(0, FALSE, random));
    EXPECT_STREQ("CardSound\\FemaleSound\\female_guo.mp3", PassVoiceFile(1, FALSE, random));
    EXPECT_STREQ("CardSound\\MaleSound\\buyao.mp3", PassVoiceFile(0, FALSE, random));
    EXPECT_EQ((std::vector<int> {3, 3, 3}), random.ranges);
    // When silenced, the pass has one plain sound without a voice folder, even for sex 1, and the
    // count staying at 3 shows that it uses no pick.
    EXPECT_STREQ("CardSound\\pass.mp3", PassVoiceFile(1, TRUE, random));
    EXPECT_EQ(3u, random.ranges.size());
}

}  // namespace
