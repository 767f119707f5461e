#include "modules/PackBody.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/ServiceContext.h"

namespace starlume {

void PackBody::OnClickListen() {
    sl::AudioSource* source = voice.get();
    if (!source || !clip_) return;
    source->Stop();
    source->clip = clip_;
    source->Play();
}

void PackBody::Update() {
    sl::Vector3 turn = transform()->localEulerAngles();
    turn.y += turnSpeed * sl::Service<sl::Time>().deltaTime;
    transform()->SetLocalEulerAngles(turn);
}

void PackBody::Inspect(sl::Inspector& in) {
    Base::Inspect(in);
    SL_FIELDS(in, voice, turnSpeed);
    in.Value("audioClip_vo", clip_ ? clip_->name : std::string());
}

} // namespace starlume
