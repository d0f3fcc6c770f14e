// The Android host: the activity held in the static field `currentActivity` of the player's
// Java class, called through JNI by method name with String arguments. Built only for
// Android (engine/CMakeLists.txt). The activity answers through the native method
// `GamePlayer.sendMessage(object, method, value)`, which may run on any Java thread.
#include <jni.h>

#include <SDL.h>

#include <mutex>
#include <string>

#include "engine/host/host.h"

namespace engine {

namespace {

constexpr const char* kPlayerClass = "com/jiakao/player/GamePlayer";

class AndroidHost;
std::mutex live_mutex;
AndroidHost* live = nullptr;  // the host that takes the activity's callbacks

/// Clears a pending Java exception; true when there was one.
bool cleared(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

std::string text_of(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return cleared(env), std::string();
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

class AndroidHost : public Host {
  public:
    AndroidHost() {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        if (env) {
            jclass local = env->FindClass(kPlayerClass);
            if (!cleared(env) && local) {
                player_ = static_cast<jclass>(env->NewGlobalRef(local));
                env->DeleteLocalRef(local);
            }
        }
        std::lock_guard lock(live_mutex);
        live = this;
    }
    ~AndroidHost() override {
        {
            std::lock_guard lock(live_mutex);
            if (live == this) live = nullptr;
        }
        if (auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); env && player_)
            env->DeleteGlobalRef(player_);
    }

    bool call(const HostCall& c) override {
        auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
        if (!env || !player_ || (c.args.size() != 0 && c.args.size() != 1 && c.args.size() != 3))
            return false;
        if (env->PushLocalFrame(8) != 0) return cleared(env), false;
        const bool ok = call_in_frame(env, c);
        env->PopLocalFrame(nullptr);  // releases every local reference made for the call
        return ok;
    }

    void receive(HostCallback cb) { post(std::move(cb)); }

  private:
    bool call_in_frame(JNIEnv* env, const HostCall& c) {
        jfieldID field =
            env->GetStaticFieldID(player_, "currentActivity", "Landroid/app/Activity;");
        if (cleared(env) || !field) return false;
        jobject activity = env->GetStaticObjectField(player_, field);
        if (cleared(env) || !activity) return false;
        std::string signature = "(";
        for (size_t i = 0; i < c.args.size(); ++i) signature += "Ljava/lang/String;";
        signature += ")V";
        jmethodID method =
            env->GetMethodID(env->GetObjectClass(activity), c.method.c_str(), signature.c_str());
        if (cleared(env) || !method) return false;  // the activity has no such method
        jvalue args[3] = {};
        for (size_t i = 0; i < c.args.size(); ++i) {
            args[i].l = env->NewStringUTF(c.args[i].c_str());
            if (cleared(env) || !args[i].l) return false;
        }
        env->CallVoidMethodA(activity, method, args);
        return !cleared(env);
    }

    jclass player_ = nullptr;
};

}  // namespace

std::unique_ptr<Host> make_platform_host() {
    return std::make_unique<AndroidHost>();
}

}  // namespace engine

extern "C" JNIEXPORT void JNICALL Java_com_jiakao_player_GamePlayer_sendMessage(JNIEnv* env, jclass,
                                                                                jstring object,
                                                                                jstring method,
                                                                                jstring value) {
    engine::HostCallback cb{engine::text_of(env, object), engine::text_of(env, method),
                            engine::text_of(env, value)};
    std::lock_guard lock(engine::live_mutex);
    if (engine::live) engine::live->receive(std::move(cb));
}
