/*
 * Fills a request record as it is constructed; at a time of 12.5, iTime is the random letter
 * followed by 12.500.
 */
#include "profile/DataPack.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/text/Format.h"

DataPack::DataPack(std::string key, engine::GameObject* callbackObject, std::string callbackFunctionName)
    : Key(std::move(key)),
      iTime(std::string(1, engine::Random::RandomLetter()) + engine::Format("{0:N3}", engine::Time::time())),
      CallBackGameObject(callbackObject),
      CallBackFunctionName(std::move(callbackFunctionName)) {}
