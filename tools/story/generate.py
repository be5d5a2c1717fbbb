#!/usr/bin/env python3
"""Writes the shipped story from tools/story/story.txt and tools/story/cast.txt:

- resources/TextAssets/QuestData/1.txt ... 168.txt, one quest row each (15 fields split at "|");
- resources/TextAssets/Languages/Story/{Language}_Title.txt: the cast and the quest titles;
- resources/TextAssets/Languages/Story/{Language}_Sequence.txt: the cartoon's captions and every line.

  python3 tools/story/generate.py              write into resources/
  python3 tools/story/generate.py --out DIR    write into DIR/TextAssets/... (the unchanged check)

Templated quests ("use TEMPLATE TOPIC") take their steps from TEMPLATES below. Nodes a step leaves out
are chosen from the house layout (resources/Scenes/House.json and tools/house/floor.txt): free floor of
the quest's chapter, the quest's furniture for a camera. The output is the same on every run; a broken
rule stops the generator with a message before anything is written.
"""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(HERE.parent))
import house_furniture  # noqa: E402  (the quests that unlock each furniture type's skins)

LANGUAGES = ("Korean", "English", "Chinese_S", "Chinese_T")
QUEST_COUNT = 168
CHAPTER_ENDS = (22, 77, 160, 168)  # last quest number of each chapter
CARE = {"eat": 0, "wash": 1, "play": 2, "stroke": 3, "free": 4}
TITLE_KEY = "Quest_Title_{:03d}"
LINE_KEY = "Quest_{:03d}_{:02d}"
DOG_CATEGORIES = ("BigDog", "SmallDog")
CAT_CATEGORIES = ("ShortFurCat", "LongFurCat")


def fail(message):
    raise SystemExit(f"tools/story: {message}")


# ---------------------------------------------------------------- texts

def texts(value, where):
    parts = [p.strip() for p in value.split("|")]
    if len(parts) != 4 or not all(parts):
        fail(f"{where}: a text needs four languages, Korean | English | Chinese_S | Chinese_T")
    for p in parts:
        if "\n" in p:
            fail(f"{where}: a text is one line")
    return parts


def has_final_consonant(word):
    last = word.rstrip()[-1:]
    if not last or not "\uac00" <= last <= "\ud7a3":
        return False
    return (ord(last) - 0xAC00) % 28 != 0


def final_is_rieul(word):
    last = word.rstrip()[-1:]
    return bool(last) and "\uac00" <= last <= "\ud7a3" and (ord(last) - 0xAC00) % 28 == 8


# Korean postpositions after a topic: marker -> (after a final consonant, after a vowel).
POSTPOSITIONS = {"{이}": ("이", "가"), "{을}": ("을", "를"), "{은}": ("은", "는"), "{와}": ("과", "와"),
                 "{이야}": ("이야", "야")}


def fill(pattern, language, words):
    """`pattern` with {t} (or {p}, {f}) replaced; in Korean the postposition after it fits the noun."""
    text = pattern
    for name, word in words.items():
        token = "{" + name + "}"
        if token not in text:
            continue
        if language == 0:
            for marker, (consonant, vowel) in POSTPOSITIONS.items():
                text = text.replace(token + marker, word + (consonant if has_final_consonant(word) else vowel))
            text = text.replace(token + "{로}", word + ("으로" if has_final_consonant(word) and not final_is_rieul(word) else "로"))
        if language == 1 and word[:1].lower() in "aeiou":
            text = text.replace("A " + token, "An " + token).replace("a " + token, "an " + token)
        text = text.replace(token, word)
    if "{" in text.replace("{pet:", ""):
        fail(f"unfilled marker in {text!r}")
    return text


def capitalised(text):
    return text[:1].upper() + text[1:]


# ---------------------------------------------------------------- templates
# A template is a list of steps. ("talk", role, side, stay, texts) with role "A" (Hana), "B" (the
# template's helper) or "P" (the pet of the quest's pet step); ("pet", move, care, follow, free list);
# ("camera",); ("reveal",); ("skin",). A line may be a list of wordings, taken in turn. Texts may name the topic as {t}, a pet kind as {p}, a furniture
# as {f}. Each template has a few title patterns and the helpers it may pick, by chapter.

def T(ko, en, zs, zt):
    return (ko, en, zs, zt)


TEMPLATES = {
    "clean": {
        "titles": [T("{t} 정리하기", "Tidying the {t}", "整理{t}", "整理{t}"),
                   T("{t}, 반짝반짝하게", "The {t}, good as new", "焕然一新的{t}", "煥然一新的{t}")],
        "helpers": {2: [1, 2, 4], 3: [1, 2, 6], 4: [1, 4]},
        "steps": [
            ("talk", "A", "L", True, T("{t}{이} 먼지투성이가 됐네.", "Look how dusty the {t} got!", "{t}上落满了灰尘。", "{t}上落滿了灰塵。")),
            ("talk", "B", "R", True, [T("같이 닦자. 넌 그쪽, 난 이쪽!", "Let's clean it together. You take that side, I'll take this one!", "我们一起擦吧。你擦那边，我擦这边！", "我們一起擦吧。你擦那邊，我擦這邊！"),
                                      T("걸레랑 양동이 가져왔어. 소매 걷자!", "I've brought a cloth and a bucket. Sleeves up!", "我拿来了抹布和水桶。卷起袖子吧！", "我拿來了抹布和水桶。捲起袖子吧！")]),
            ("talk", "A", "L", True, [T("에취! 동물들도 먼지를 뒤집어썼어. 목욕 시간이야!", "Achoo! The pets got dusty too. Bath time!", "阿嚏！宠物们也沾了一身灰，洗澡时间到！", "哈啾！寵物們也沾了一身灰，洗澡時間到！"),
                                      T("어머, 누가 양동이에 뛰어들었네! 이참에 씻자.", "Oops, someone jumped into the bucket! Bath time, then.", "哎呀，有小家伙跳进水桶了！那就顺便洗个澡吧。", "哎呀，有小傢伙跳進水桶了！那就順便洗個澡吧。")]),
            ("pet", "walk", "wash", False, None),
            ("talk", "A", "L", False, [T("{t}도 동물들도 반짝반짝해졌다!", "The {t} and the pets are all sparkling now!", "{t}和宠物们都变得亮晶晶的！", "{t}和寵物們都變得亮晶晶的！"),
                                       T("깨끗해지니까 집이 한결 밝아 보여.", "With everything clean, the house looks so much brighter.", "打扫干净后，家里看起来亮堂多了。", "打掃乾淨後，家裡看起來亮堂多了。")]),
        ],
    },
    "treat": {
        "titles": [T("동물들을 위한 {t}", "{t} for the pets", "给宠物的{t}", "給寵物的{t}"),
                   T("오늘의 간식, {t}", "Today's treat: {t}", "今天的点心：{t}", "今天的點心：{t}")],
        "helpers": {2: [2, 3, 1], 3: [2, 6], 4: [2]},
        "steps": [
            ("talk", "A", "L", True, T("오늘은 동물들에게 {t}{을} 만들어 주자.", "Today let's make {t} for the pets.", "今天给宠物们做{t}吧。", "今天給寵物們做{t}吧。")),
            ("talk", "B", "R", True, T("좋아요! 소금이랑 설탕은 빼고요. 재료는 시장에서 사 올게요.", "Lovely! No salt or sugar, mind. I'll fetch the rest from the market.", "好主意！不要放盐和糖。其他材料我去市场买。", "好主意！不要放鹽和糖。其他材料我去市場買。")),
            ("pet", "run", "eat", False, None),
            ("talk", "P", "R", False, None),
            ("talk", "A", "L", False, [T("맛있게 먹는다! 다음엔 더 많이 만들어야겠어.", "They love it! Next time I'll make a bigger batch.", "吃得真香！下次要多做一些。", "吃得真香！下次要多做一些。"),
                                       T("그릇까지 싹싹 비웠네. 할머니의 요리책 덕분이야.", "Not a crumb left! Grandma's recipe book never fails.", "连碗都舔得干干净净。多亏了奶奶的食谱。", "連碗都舔得乾乾淨淨。多虧了奶奶的食譜。")]),
        ],
    },
    "find": {
        "titles": [T("잊혀진 {t}", "The forgotten {t}", "被遗忘的{t}", "被遺忘的{t}"),
                   T("상자 속의 {t}", "The {t} in the box", "箱子里的{t}", "箱子裡的{t}")],
        "helpers": {2: [3, 4, 2], 3: [3, 4, 6], 4: [4, 3]},
        "steps": [
            ("talk", "A", "L", True, T("상자 뒤에서 뭘 찾았는지 봐. {t}{이야}!", "Look what I found behind the boxes: the {t}!", "看我在箱子后面找到了什么——{t}！", "看我在箱子後面找到了什麼——{t}！")),
            ("talk", "B", "R", True, [T("할머니가 정말 아끼시던 거예요.", "Your grandmother treasured that.", "那是你奶奶非常珍惜的东西。", "那是你奶奶非常珍惜的東西。"),
                                      T("이런 게 아직 남아 있었다니! 추억이 가득하겠네요.", "Fancy that still being here! It must hold so many memories.", "没想到它还在！一定藏着好多回忆。", "沒想到它還在！一定藏著好多回憶。")]),
            ("camera",),
            ("talk", "A", "L", False, [T("그럼 집에서 가장 잘 보이는 곳에 두자.", "Then it deserves the best spot in the house.", "那就把它放在家里最显眼的地方吧。", "那就把它放在家裡最顯眼的地方吧。"),
                                       T("먼지를 털어서 다시 써야겠다.", "I'll dust it off and put it to use again.", "把灰掸掉，重新用起来吧。", "把灰撢掉，重新用起來吧。")]),
        ],
    },
    "fix": {
        "titles": [T("{t} 고치기", "Mending the {t}", "修好{t}", "修好{t}"),
                   T("고장 난 {t}", "The broken {t}", "坏掉的{t}", "壞掉的{t}")],
        "helpers": {2: [1, 3], 3: [1, 3], 4: [3, 1]},
        "steps": [
            ("talk", "A", "L", True, T("이런, {t}{이} 고장 났어.", "Oh no, the {t} is broken.", "糟糕，{t}坏了。", "糟糕，{t}壞了。")),
            ("talk", "B", "R", True, [T("나한테 맡겨. 공구를 가져왔거든.", "Leave it to me. I brought my tools.", "交给我吧，我带了工具。", "交給我吧，我帶了工具。"),
                                      T("어디 보자... 이 정도면 금방 고쳐.", "Let me see... that's an easy fix.", "让我看看……这个很快就能修好。", "讓我看看……這個很快就能修好。")]),
            ("camera",),
            ("talk", "B", "R", True, [T("나사 하나만 더 조이면... 됐다!", "Just one more screw... there!", "再拧紧一颗螺丝……好了！", "再擰緊一顆螺絲……好了！"),
                                      T("경첩에 기름을 조금 치고... 자, 이제 어때?", "A drop of oil on the hinge... there, how's that?", "给合页上点油……好了，怎么样？", "給鉸鏈上點油……好了，怎麼樣？")]),
            ("talk", "A", "L", False, [T("새것처럼 됐어! 고마워.", "Good as new! Thank you.", "跟新的一样！谢谢你。", "跟新的一樣！謝謝你。"),
                                       T("대단해! 할머니도 분명 고마워하셨을 거야.", "Amazing! Grandma would have thanked you too.", "太厉害了！奶奶一定也会谢谢你的。", "太厲害了！奶奶一定也會謝謝你的。")]),
        ],
    },
    "memory": {
        "titles": [T("{t}의 추억", "Memories of the {t}", "{t}的回忆", "{t}的回憶"),
                   T("할머니와 {t}", "Grandma and the {t}", "奶奶和{t}", "奶奶和{t}")],
        "helpers": {2: [3, 4, 2], 3: [6, 4, 3], 4: [4, 3, 2]},
        "steps": [
            ("talk", "A", "L", True, T("아, {t}... 어릴 때 기억이 나.", "Oh, the {t}... I remember it from when I was little.", "啊，{t}……我小时候就记得它。", "啊，{t}……我小時候就記得它。")),
            ("talk", "B", "R", True, [T("할머니가 그 이야기를 자주 해 주셨어요.", "Your grandmother often told me about it.", "你奶奶常跟我说起它。", "你奶奶常跟我說起它。"),
                                      T("할머니는 그걸 볼 때마다 하나 씨 이야기를 하셨죠.", "Whenever she looked at it, she talked about you.", "她每次看到它，都会说起你。", "她每次看到它，都會說起你。")]),
            ("pet", "walk", "stroke", False, None),
            ("talk", "A", "L", False, [T("할머니처럼 소중히 간직할게요.", "I'll treasure it, just as she did.", "我会像奶奶一样好好珍藏它。", "我會像奶奶一樣好好珍藏它。"),
                                       T("할머니가 옆에 계신 것 같아서 마음이 따뜻해져요.", "It feels as if Grandma were right here. It warms my heart.", "感觉奶奶就在身边，心里暖暖的。", "感覺奶奶就在身邊，心裡暖暖的。")]),
        ],
    },
    "play": {
        "titles": [T("{t} 놀이", "Fun with the {t}", "玩{t}", "玩{t}"),
                   T("{t}{와} 신나는 하루", "A day with the {t}", "和{t}一起的快乐一天", "和{t}一起的快樂一天")],
        "helpers": {2: [1, 2], 3: [1, 2, 6], 4: [1]},
        "steps": [
            ("talk", "A", "L", True, T("동물들이 {t}{을} 가지고 놀고 싶은가 봐.", "The pets want to play with the {t}.", "宠物们想玩{t}。", "寵物們想玩{t}。")),
            ("talk", "B", "R", True, [T("그럼 신나게 놀아 보자! 준비, 시작!", "Then let's play! Ready, go!", "那就尽情玩吧！预备，开始！", "那就盡情玩吧！預備，開始！"),
                                      T("좋아, 누가 먼저 잡나 보자!", "All right, let's see who gets it first!", "好，看谁先抢到！", "好，看誰先搶到！")]),
            ("pet", "run", "play", True, None),
            ("talk", "P", "R", False, None),
            ("talk", "A", "L", False, [T("다들 정말 행복해 보여.", "They all look so happy.", "大家看起来都好开心。", "大家看起來都好開心。"),
                                       T("하하, 오늘 밤엔 다들 푹 자겠다.", "Ha ha, they'll all sleep soundly tonight.", "哈哈，今晚大家都会睡得香香的。", "哈哈，今晚大家都會睡得香香的。")]),
        ],
    },
    "visit": {
        "titles": [T("친구가 준 {t}", "The {t} from a friend", "朋友送的{t}", "朋友送的{t}"),
                   T("반가운 손님과 {t}", "A welcome guest and the {t}", "贵客与{t}", "貴客與{t}")],
        "helpers": {2: [4, 2, 1], 3: [6, 4, 2], 4: [4, 2]},
        "steps": [
            ("talk", "B", "R", True, T("하나 씨! 약속했던 {t}{을} 가져왔어요.", "Hana! I brought the {t} I promised you.", "花娜！我把答应你的{t}带来了。", "花娜！我把答應你的{t}帶來了。")),
            ("talk", "A", "L", True, [T("정말요? 고마워요! 동물들도 인사하러 왔네요.", "Really? Thank you! The pets have come to say hello.", "真的吗？谢谢你！宠物们也来打招呼了。", "真的嗎？謝謝你！寵物們也來打招呼了。"),
                                      T("세상에, 이렇게까지! 들어와서 차 한잔하세요.", "Oh my, you shouldn't have! Come in for a cup of tea.", "哎呀，太客气了！进来喝杯茶吧。", "哎呀，太客氣了！進來喝杯茶吧。")]),
            ("pet", "walk", "stroke", False, None),
            ("talk", "B", "R", False, [T("동물들을 잘 돌봐 주는 보답이에요.", "It's a thank-you for looking after the pets so well.", "这是谢谢你把宠物照顾得这么好。", "這是謝謝你把寵物照顧得這麼好。"),
                                       T("이 집에 오면 늘 기분이 좋아져요. 또 올게요!", "Coming to this house always cheers me up. I'll be back!", "每次来这里心情都会变好。我还会再来的！", "每次來這裡心情都會變好。我還會再來的！")]),
        ],
    },
    "grow": {
        "titles": [T("{t} 심기", "Planting {t}", "种{t}", "種{t}"),
                   T("정원의 {t}", "{t} in the garden", "花园里的{t}", "花園裡的{t}")],
        "helpers": {3: [6], 4: [6]},
        "steps": [
            ("talk", "A", "L", True, T("정원에 {t}{을} 심어 보자.", "Let's plant {t} in the garden.", "在花园里种{t}吧。", "在花園裡種{t}吧。")),
            ("talk", "B", "R", True, [T("살살 파고 물을 듬뿍 주세요. 나머지는 햇볕이 해 줄 거예요.", "Dig gently and water well. The sunshine will do the rest.", "轻轻挖土，多浇点水，剩下的交给阳光。", "輕輕挖土，多澆點水，剩下的交給陽光。"),
                                      T("해가 잘 드는 곳이 좋아요. 할머니도 늘 여기에 심으셨죠.", "A sunny spot is best. Your grandmother always planted here.", "向阳的地方最好。你奶奶以前总种在这里。", "向陽的地方最好。你奶奶以前總種在這裡。")]),
            ("pet", "walk", "free", False, [(4, 1), (1, 1)]),
            ("talk", "A", "L", False, [T("동물들도 흙을 파며 도와주네. 빨리 자랐으면 좋겠다!", "The pets are helping to dig. I can't wait to see them grow!", "宠物们也在帮忙挖土。真希望快点长出来！", "寵物們也在幫忙挖土。真希望快點長出來！"),
                                       T("정원이 조금씩 할머니 때 모습을 되찾고 있어.", "Little by little the garden looks the way it did in Grandma's day.", "花园一点点恢复了奶奶那时的模样。", "花園一點點恢復了奶奶那時的模樣。"),
                                       T("코에 흙이 묻었잖아! 그래도 도와줘서 고마워.", "You've got soil on your nose! Thanks for helping, though.", "你鼻子上沾了土！不过谢谢你帮忙。", "你鼻子上沾了土！不過謝謝你幫忙。")]),
        ],
    },
    "arrive": {
        "titles": [T("{p}, 우리 집에 오다", "A {p} comes home", "{p}来到家里", "{p}來到家裡"),
                   T("새 가족 {p}", "Our new {p}", "新家人{p}", "新家人{p}")],
        "helpers": {2: [2], 3: [2], 4: [2]},
        "steps": [
            ("talk", "B", "R", True, [T("하나 씨, 이 {p}{이} 새 가족을 찾고 있어요.", "Hana, this {p} is looking for a new family.", "花娜，这只{p}正在找新家。", "花娜，這隻{p}正在找新家。"),
                                      T("병원에 {p} 한 마리가 왔는데, 지낼 곳이 없대요.", "A {p} came to my clinic with nowhere to go.", "诊所来了一只{p}，它无处可去。", "診所來了一隻{p}，牠無處可去。"),
                                      T("하나 씨라면 이 {p}{을} 잘 돌봐 줄 것 같아요.", "I just know you'd take good care of this {p}.", "我相信你一定会好好照顾这只{p}。", "我相信你一定會好好照顧這隻{p}。")]),
            ("talk", "A", "L", True, [T("그럼 여기서 같이 살자! 퀼빗 하우스에 온 걸 환영해.", "Then come and live with us! Welcome to Quillbit House.", "那就和我们一起住吧！欢迎来到Quillbit小屋。", "那就和我們一起住吧！歡迎來到Quillbit小屋。"),
                                      T("물론이죠! 우리 집엔 언제나 자리가 있어요.", "Of course! There's always room in our house.", "当然！我们家永远有空位。", "當然！我們家永遠有空位。"),
                                      T("어서 와! 오늘부터 우리 가족이야.", "Come on in! From today you're family.", "快进来！从今天起你就是我们的家人了。", "快進來！從今天起你就是我們的家人了。")]),
            ("pet", "walk", "stroke", False, None),
            ("talk", "P", "R", False, None),
            ("talk", "B", "R", False, [T("벌써 편안해 보여요. 서로 잘 부탁해요.", "It already looks at home. Take good care of each other.", "它看起来已经很自在了。要好好相处哦。", "牠看起來已經很自在了。要好好相處喔。"),
                                       T("다른 친구들과도 금방 친해졌네요.", "It's made friends with the others already.", "它已经和其他小伙伴交上朋友了。", "牠已經和其他小夥伴交上朋友了。"),
                                       T("이제 이 집이 네 집이야. 행복하렴.", "This is your home now, little one. Be happy.", "这里就是你的家了，小家伙。要幸福哦。", "這裡就是你的家了，小傢伙。要幸福喔。")]),
        ],
    },
    "newpiece": {
        "titles": [T("새로운 {f}", "A new {f}", "崭新的{f}", "嶄新的{f}"),
                   T("{f} 새단장", "The {f} makeover", "{f}大改造", "{f}大改造"),
                   T("{f} 고르기", "Choosing the {f}", "挑选{f}", "挑選{f}")],
        "helpers": {2: [1, 3], 3: [6, 1, 3], 4: [3]},
        "steps": [
            ("talk", "A", "L", True, [T("{f}에 씌운 낡은 덮개를 벗겨 보자.", "Let's take the old cover off the {f}.", "把{f}上的旧罩子掀开吧。", "把{f}上的舊罩子掀開吧。"),
                                      T("{f}{이} 너무 낡았어. 새로 꾸며 볼까?", "The {f} looks so worn. Shall we give it a new look?", "{f}太旧了。要不要重新布置一下？", "{f}太舊了。要不要重新佈置一下？"),
                                      T("다음은 {f} 차례야!", "The {f} is next on our list!", "下一个轮到{f}了！", "下一個輪到{f}了！")]),
            ("talk", "B", "R", True, [T("좋아, 하나, 둘, 셋!", "All right: one, two, three!", "好，一、二、三！", "好，一、二、三！"),
                                      T("재료는 내가 다 챙겨 왔지.", "I've brought everything we need.", "需要的东西我都带来了。", "需要的東西我都帶來了。"),
                                      T("할머니가 쓰시던 그대로 두기엔 아깝지.", "It deserves more than gathering dust.", "让它继续积灰就太可惜了。", "讓它繼續積灰就太可惜了。")]),
            ("camera",),
            ("reveal",),
            ("talk", "A", "L", True, [T("어떤 모습이 가장 잘 어울릴까?", "Which look would suit it best?", "什么样子最合适呢？", "什麼樣子最合適呢？"),
                                      T("어떤 스타일로 할지 고민되네.", "So many styles to choose from...", "该选哪种风格好呢……", "該選哪種風格好呢……"),
                                      T("동물들이 좋아할 모습으로 골라 보자.", "Let's pick a look the pets will love.", "选一个宠物们会喜欢的样子吧。", "選一個寵物們會喜歡的樣子吧。")]),
            ("skin",),
            ("talk", "B", "R", False, [T("완벽해! 새것 같아.", "Perfect. It looks brand new.", "完美！跟新的一样。", "完美！跟新的一樣。"),
                                       T("집이 점점 더 따뜻해지는걸.", "The house gets cosier every day.", "家里变得越来越温馨了。", "家裡變得越來越溫馨了。"),
                                       T("훌륭한 선택이야. 할머니도 좋아하셨을 거야.", "Great choice. Your grandmother would have loved it.", "选得好。你奶奶一定也会喜欢的。", "選得好。你奶奶一定也會喜歡的。")]),
        ],
    },
}

PET_VOICES = {
    "dog": [T("멍멍!", "Woof woof!", "汪汪！", "汪汪！"), T("왈왈!", "Arf arf!", "嗷呜！", "嗷嗚！"), T("멍! 킁킁.", "Woof! Sniff sniff.", "汪！嗅嗅。", "汪！嗅嗅。")],
    "cat": [T("야옹~", "Meow~", "喵~", "喵~"), T("냐아~ 그르릉.", "Mrrow~ purr.", "喵呜~呼噜呼噜。", "喵嗚~呼嚕呼嚕。")],
    "other": [T("♪~", "♪~", "♪~", "♪~")],
}
WAIT_LINE = T("이제 몇 시간 기다려야 해. 이따가 다시 보자!", "Now we have to wait a few hours. Let's come back later!",
              "现在要等几个小时，待会儿再来看吧！", "現在要等幾個小時，待會兒再來看吧！")


# ---------------------------------------------------------------- the house

class House:
    def __init__(self):
        layout = json.loads((ROOT / "resources" / "Scenes" / "House.json").read_text(encoding="utf-8"))
        self.areas = sorted(layout["areas"], key=lambda a: a["chapter"])
        self.furniture = {}
        for entry in layout["questFurniture"]:
            if entry["questNumber"] in self.furniture:
                fail(f"quest {entry['questNumber']} has two quest furniture entries")
            self.furniture[entry["questNumber"]] = entry
        lines = [line for line in (ROOT / "tools" / "house" / "floor.txt").read_text(encoding="utf-8").splitlines() if line.strip()]
        size = len(lines)
        # The top line is the far row (the largest y); '.' and '~' are floor a walk may end on.
        self.floor = {(x, size - 1 - row): char for row, line in enumerate(lines) for x, char in enumerate(line)}
        self.size = size

    def area_of_chapter(self, chapter):
        return self.areas[chapter]

    def free_nodes(self, chapter):
        rects = self.area_of_chapter(chapter)["nodes"]
        nodes = [(x, y) for (x, y), c in sorted(self.floor.items()) if c in ".~"
                 and any(r[0] <= x <= r[2] and r[1] <= y <= r[3] for r in rects)]
        if not nodes:
            fail(f"chapter {chapter + 1} has no free floor")
        return nodes

    def middle(self, chapter):
        r = self.area_of_chapter(chapter)["nodes"][0]
        return ((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)


def chapter_of(number):
    for chapter, end in enumerate(CHAPTER_ENDS):
        if number <= end:
            return chapter
    fail(f"quest {number} is past the story")


# ---------------------------------------------------------------- reading the source

def read_cast():
    cast = {"name": {}, "note": {}, "story": {}, "caption": {}}
    for number, raw in enumerate((HERE / "cast.txt").read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        head, _, value = line.partition(" = ")
        kind, index = head.split()
        if kind not in cast:
            fail(f"cast.txt:{number}: unknown record {kind!r}")
        cast[kind][int(index)] = texts(value, f"cast.txt:{number}")
    for kind in ("name", "note", "story"):
        if sorted(cast[kind]) != list(range(6)):
            fail(f"cast.txt: {kind} must be given for characters 0 to 5")
    if sorted(cast["caption"]) != list(range(len(cast["caption"]))) or not cast["caption"]:
        fail("cast.txt: captions must be numbered 0, 1, 2 ... without gaps")
    return cast


def read_story():
    quests, topics, current = [], {}, None
    for number, raw in enumerate((HERE / "story.txt").read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        where = f"story.txt:{number}"
        head, eq, value = line.partition(" = ")
        words = head.split()
        if words[0] == "topic":
            topics[words[1]] = texts(value, where)
        elif words[0] == "quest":
            current = {"number": int(words[1]), "options": words[2:], "steps": [], "title": None, "where": where}
            quests.append(current)
        elif current is None:
            fail(f"{where}: a step before the first quest")
        elif words[0] == "title":
            current["title"] = texts(value, where)
        else:
            current["steps"].append((words, texts(value, where) if eq else None, where))
    if [q["number"] for q in quests] != list(range(1, QUEST_COUNT + 1)):
        fail(f"story.txt: quests must be 1 to {QUEST_COUNT} in order")
    return quests, topics


def options(quest):
    row = {"cost": 1, "icon": (quest["number"] - 1) % 40 + 1, "next": [quest["number"] + 1], "pet": -1, "wait": 0,
           "hide2": 0, "open": 0, "clear": 0, "with": False}
    for option in quest["options"]:
        key, _, value = option.partition("=")
        if key in ("hide2", "open", "clear"):
            row[key] = 1
        elif key == "with":
            row["with"] = True
        elif key == "next":
            row["next"] = [] if value == "-" else [int(v) for v in value.split(",")]
        elif key in ("cost", "icon", "pet", "wait"):
            row[key] = int(value)
        else:
            fail(f"{quest['where']}: unknown field {key!r}")
    if quest["number"] == QUEST_COUNT and "next" not in " ".join(quest["options"]):
        row["next"] = []
    if len(row["next"]) > 4:
        fail(f"{quest['where']}: a quest opens at most four quests")
    return row


# ---------------------------------------------------------------- building the quests

class Builder:
    def __init__(self, house, topics, pet_names, pet_categories, furniture_names):
        self.house, self.topics = house, topics
        self.pet_names, self.pet_categories, self.furniture_names = pet_names, pet_categories, furniture_names
        self.lines = {}        # key -> four texts
        self.titles = {}       # key -> four texts
        self.owned = [(0, 0)]  # (group, kind): the starter is there from the start
        self.uses = {}         # template -> how often it has been used
        self.voices = 0        # pet lines spoken so far

    def pets_before(self, group):
        return [kind for g, kind in self.owned if g < group]

    def voice(self, kind):
        category = self.pet_categories[kind]
        voices = PET_VOICES["dog" if category in DOG_CATEGORIES else "cat" if category in CAT_CATEGORIES else "other"]
        self.voices += 1
        return voices[self.voices % len(voices)]

    def nodes(self, number, salt):
        free = self.house.free_nodes(chapter_of(number))
        start = free[(number * 37 + salt * 11) % len(free)]
        end = free[(number * 53 + salt * 29 + len(free) // 2) % len(free)]
        return start, end

    def build(self, quest, row, group):
        number = quest["number"]
        steps, self.step_lines = [], []
        self.number, self.group, self.row = number, group, row
        self.last_pet_node = None
        if row["pet"] >= 0:
            self.owned.append((group, row["pet"]))
        title = quest["title"]
        for words, value, where in quest["steps"]:
            if words[0] == "use":
                title_from_template = self.expand(words, steps, where)
                title = title or title_from_template
            else:
                steps.append(self.step(words, value, where))
        if row["wait"] > 0 and number != 5:
            helper = next((s["character"] for s in reversed(steps) if s.get("type") == 0 and s["character"] not in (0, 5)), 1)
            steps.append({"type": 0, "character": helper, "position": 1, "appear": 0, "_text": WAIT_LINE})
        if title is None:
            fail(f"{quest['where']}: quest {number} has no title")
        self.titles[TITLE_KEY.format(number)] = title
        envelopes = []
        for index, step in enumerate(steps):
            text = step.pop("_text", None)
            if text is not None:
                key = LINE_KEY.format(number, index)
                self.lines[key] = text
                step["script"] = key
            envelopes.append({"i": index, "data": json.dumps(step, separators=(",", ":"), sort_keys=False)})
        return steps, json.dumps({"data_list": envelopes}, separators=(",", ":"))

    # One authored step.
    def step(self, words, value, where):
        kind = words[0]
        flags = words[1:]
        if kind == "talk":
            character, side = int(flags[0]), flags[1]
            step = {"type": 0, "character": character, "position": 0 if side == "L" else 1, "face": 0,
                    "appear": 1 if "stay" in flags else 0}
            for flag in flags[2:]:
                if flag.startswith("face="):
                    step["face"] = int(flag[5:])
                elif flag.startswith("pet="):
                    step["pet_species"] = int(flag[4:])
                elif flag == "own":
                    step["use_customName"] = 1
                elif flag != "stay":
                    fail(f"{where}: unknown talk flag {flag!r}")
            if value is None:
                fail(f"{where}: a talk line needs its text")
            step["_text"] = value
            return step
        if kind == "caption":
            if value is None:
                fail(f"{where}: a caption needs its text")
            return {"type": 6, "_text": value}
        if kind == "camera":
            numbers = [f for f in flags if "=" not in f]
            named = dict(f.split("=") for f in flags if "=" in f)
            return self.camera([int(n) for n in numbers] if numbers else None,
                               float(named.get("sec", 1.5)), float(named.get("zoom", 50)))
        if kind == "pet":
            kind_number, move, care = int(flags[0]), flags[1], flags[2]
            rest = flags[3:]
            numbers = [int(f) for f in rest if f.lstrip("-").isdigit()]
            free = []
            for f in rest:
                if f.startswith("free="):
                    free = [tuple(int(x) for x in pair.split(":")) for pair in f[5:].split(",")]
            return self.pet(kind_number, move, care, "follow" in rest, free, numbers or None, "loose" in rest, where)
        if kind == "reveal":
            return {"type": 3}
        if kind == "skin":
            return {"type": 5}
        if kind == "force":
            return {"type": 4, "pet": int(flags[0])}
        fail(f"{where}: unknown step {kind!r}")

    def camera(self, numbers, seconds, zoom):
        chapter = chapter_of(self.number)
        if numbers:
            sx, sy, ex, ey = numbers
        else:
            sx, sy = self.house.middle(chapter)
            target = self.house.furniture.get(self.number)
            if target:
                ex, ey = target["node"]
            elif self.last_pet_node:
                ex, ey = self.last_pet_node
            else:
                ex, ey = self.nodes(self.number, 7)[1]
        return {"type": 1, "start_x": sx, "start_y": sy, "end_x": ex, "end_y": ey, "moveSecond": seconds,
                "zoomRatio": zoom}

    def pet(self, kind, move, care, follow, free, numbers, loose, where):
        if care not in CARE or move not in ("walk", "run"):
            fail(f"{where}: a pet step is KIND walk|run eat|wash|play|stroke|free")
        (sx, sy), (ex, ey) = (numbers[:2], numbers[2:]) if numbers else self.nodes(self.number, kind)
        self.last_pet_node = (ex, ey)
        step = {"type": 2, "species": kind, "moveType": 1 if move == "run" else 0, "actionType": CARE[care],
                "start_x": sx, "start_y": sy, "end_x": ex, "end_y": ey, "camera": 1 if follow else 0}
        if loose:
            step["forceMove"] = 0
        if care == "free":
            if not free:
                fail(f"{where}: a free action needs its list, free=action:count,...")
            step["freeList"] = [{"i": i, "a": a, "c": c} for i, (a, c) in enumerate(free)]
        return step

    # A template's steps; gives the template's title.
    def expand(self, words, steps, where):
        name, topic = words[1], words[2]
        template = TEMPLATES.get(name)
        if not template:
            fail(f"{where}: unknown template {name!r}")
        chapter = chapter_of(self.number) + 1
        if topic == "pet":
            if self.row["pet"] < 0:
                fail(f"{where}: 'use {name} pet' needs the quest's pet")
            word, pet_kind = self.pet_names[self.row["pet"]], self.row["pet"]
            key = "p"
        elif topic == "furniture":
            word = self.furniture_names.get(self.number)
            if not word:
                fail(f"{where}: quest {self.number} unlocks no furniture type")
            key, pet_kind = "f", None
        else:
            if topic not in self.topics:
                fail(f"{where}: unknown topic {topic!r}")
            word, key, pet_kind = self.topics[topic], "t", None
        if pet_kind is None:
            # The pets of earlier groups take turns; the starter when there is none.
            choices = self.pets_before(self.group)
            pet_kind = choices[(self.number * 7) % len(choices)]
        # The lines with several wordings take them in turn, one more at each use of the template.
        use = self.uses.get(name, 0)
        self.uses[name] = use + 1
        helpers = template["helpers"].get(chapter) or template["helpers"][max(template["helpers"])]
        helper = helpers[self.number % len(helpers)]
        for entry in template["steps"]:
            if entry[0] == "talk":
                _, role, side, stay, pattern = entry
                if role == "P":
                    step = {"type": 0, "character": 5, "pet_species": pet_kind, "position": 1, "appear": 0,
                            "_text": self.voice(pet_kind)}
                else:
                    character = 0 if role == "A" else helper
                    if isinstance(pattern, list):
                        pattern = pattern[use % len(pattern)]
                    step = {"type": 0, "character": character, "position": 0 if side == "L" else 1, "face": 0,
                            "appear": 1 if stay else 0,
                            "_text": [fill(pattern[i], i, {key: word[i]}) for i in range(4)]}
                steps.append(step)
            elif entry[0] == "pet":
                _, move, care, follow, free = entry
                steps.append(self.pet(pet_kind, move, care, follow, free or [], None, False, where))
            elif entry[0] == "camera":
                steps.append(self.camera(None, 1.5, 40))
            elif entry[0] == "reveal":
                steps.append({"type": 3})
            elif entry[0] == "skin":
                steps.append({"type": 5})
        pattern = template["titles"][self.number % len(template["titles"])]
        return [capitalised(fill(pattern[i], i, {key: word[i]})) for i in range(4)]


def pet_texts():
    source = json.loads((ROOT / "tools" / "pets" / "pet_texts.json").read_text(encoding="utf-8"))
    order = source["languages"]
    names, categories = {}, {}
    for kind, entry in enumerate(source["kinds"]):
        names[kind] = [entry["names"][order.index(language)] for language in LANGUAGES]
        categories[kind] = entry["category"]
    return names, categories


def furniture_names():
    source = json.loads((ROOT / "tools" / "house" / "furniture.json").read_text(encoding="utf-8"))
    names = {}
    for t in source["types"]:
        english, korean, simplified, traditional = t[2], t[3], t[4], t[5]
        names[house_furniture.UNLOCK_QUESTS[t[0] - 1]] = [korean, english.lower(), simplified, traditional]
    return names


# ---------------------------------------------------------------- rules

def check(quests, rows, scripts, house):
    skin_quests = set(house_furniture.UNLOCK_QUESTS)
    total = 0
    for quest, row, steps in zip(quests, rows, scripts):
        n = quest["number"]
        types = [s["type"] for s in steps]
        if n == 1 and row["cost"] != 0:
            fail("quest 1 is free")
        if n > 1 and not 1 <= row["cost"] <= 3:
            fail(f"quest {n} costs 1 to 3 stars")
        total += row["cost"]
        if row["pet"] in (0, 4):
            fail(f"quest {n}: pet kinds 0 (the starter) and 4 (the first story gift) come another way")
        if (3 in types) != (n in house.furniture):
            fail(f"quest {n}: a quest reveals furniture exactly when the house has its quest furniture")
        if (5 in types) != (n in skin_quests):
            fail(f"quest {n}: a skin choice belongs to the quests that unlock a furniture type")
        if 5 in types and (3 not in types or types.index(3) > types.index(5)):
            fail(f"quest {n}: the skin choice comes after the reveal")
        if row["wait"] > 0 and not row["next"]:
            fail(f"quest {n}: a wait needs a quest to open")
        if row["clear"] != (n in CHAPTER_ENDS) or row["open"] != (n - 1 in CHAPTER_ENDS[:-1]):
            fail(f"quest {n}: chapter flags belong to the first and last quests of a chapter")
    if total > 240:
        fail(f"the story costs {total} stars, more than one per tycoon stage (240)")


# ---------------------------------------------------------------- writing

def language_file(header, entries, language):
    lines = [header[language]]
    lines += [f"{key} = {value[language]}" for key, value in entries]
    return "\n".join(lines) + "\n"


def main(argv):
    out = ROOT / "resources"
    if len(argv) == 3 and argv[1] == "--out":
        out = pathlib.Path(argv[2])
    elif len(argv) != 1:
        raise SystemExit("usage: generate.py [--out DIR]")
    house = House()
    cast = read_cast()
    quests, topics = read_story()
    names, categories = pet_texts()
    builder = Builder(house, topics, names, categories, furniture_names())
    rows, scripts, files = [], [], {}
    group = 0
    for quest in quests:
        row = options(quest)
        group = group if row["with"] else group + 1
        steps, script = builder.build(quest, row, group)
        if "|" in script:
            fail(f"quest {quest['number']}: a script may not hold '|'")
        rows.append(row)
        scripts.append(steps)
        nexts = [str(v) for v in row["next"]] + ["-1"] * (4 - len(row["next"]))
        fields = [str(quest["number"]), TITLE_KEY.format(quest["number"]), str(row["cost"]), str(row["icon"]),
                  *nexts, str(row["pet"]), str(row["wait"]), script, str(row["hide2"]), str(row["open"]),
                  str(row["clear"]), str(group)]
        files[f"TextAssets/QuestData/{quest['number']}.txt"] = "|".join(fields) + "\n"
    check(quests, rows, scripts, house)

    title_header = ["// 스토리 제목과 등장인물: tools/story/generate.py가 씁니다.", "// Story titles and the cast: written by tools/story/generate.py.",
                    "// 故事标题与角色：由 tools/story/generate.py 生成。", "// 故事標題與角色：由 tools/story/generate.py 生成。"]
    sequence_header = ["// 스토리 대사: tools/story/generate.py가 씁니다.", "// Story lines: written by tools/story/generate.py.",
                       "// 故事对白：由 tools/story/generate.py 生成。", "// 故事對白：由 tools/story/generate.py 生成。"]
    cast_entries = []
    for index in range(6):
        cast_entries += [(f"QuestCharacter{index}", cast["name"][index]), (f"QuestCharacterNote{index}", cast["note"][index]),
                         (f"QuestCharacterStory{index}", cast["story"][index])]
    title_entries = cast_entries + list(builder.titles.items())
    sequence_entries = [(f"UI_MainStory{i}", cast["caption"][i]) for i in sorted(cast["caption"])] + list(builder.lines.items())
    for language, name in enumerate(LANGUAGES):
        files[f"TextAssets/Languages/Story/{name}_Title.txt"] = language_file(title_header, title_entries, language)
        files[f"TextAssets/Languages/Story/{name}_Sequence.txt"] = language_file(sequence_header, sequence_entries, language)

    quest_dir = out / "TextAssets" / "QuestData"
    quest_dir.mkdir(parents=True, exist_ok=True)
    for stale in quest_dir.glob("*.txt"):
        stale.unlink()
    for path, text in sorted(files.items()):
        target = out / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(sys.argv)
