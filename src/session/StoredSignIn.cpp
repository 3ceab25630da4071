#include "session/StoredSignIn.h"

#include "constants/FileNames.h"
#include "session/OXAPIWrapper.h"
#include "storage/Locations.h"
#include "storage/OXJSONFileHandler.h"

namespace ostrel
{

juce::File StoredSignIn::getFile()
{
    return getChildOrNothing(getChildOrNothing(getUserRootFolder(), ContentFolderAndFileNames::signInFolder),
                             ContentFolderAndFileNames::tokens);
}

std::optional<TokensDescription> StoredSignIn::read()
{
    juce::var stored;

    if (OXJSONFileHandler::loadEncipheredJSON(getFile(), stored).failed())
        return std::nullopt;

    return TokensDescription::fromVar(stored);
}

juce::Result StoredSignIn::write(TokensDescription tokens)
{
    const auto file = getFile();

    if (const auto created = file.getParentDirectory().createDirectory(); created.failed())
        return created;

    tokens.timeStamp = juce::Time::getCurrentTime().toISO8601(true);
    return OXJSONFileHandler::saveEncipheredJSON(file, tokens.toVar(), ContentCodec::getKeyText(),
                                                 FileAccess::OwnerOnly);
}

void StoredSignIn::saveCurrent()
{
    const std::scoped_lock guard(lock);

    // A failure only means signing in again at the next start.
    if (const auto tokens = api.getTokens(); tokens.token.isNotEmpty())
        write(tokens);
}

TokensDescription StoredSignIn::forgetCurrent()
{
    const std::scoped_lock guard(lock);
    auto tokens = api.getTokens();
    api.clearTokens();
    getFile().deleteFile();
    return tokens;
}

} // namespace ostrel
