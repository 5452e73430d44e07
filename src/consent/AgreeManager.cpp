// Whether the agreement screen is needed at launch.
#include "consent/AgreeManager.h"

AgreeManager* AgreeManager::m_Instance = nullptr;

AgreeManager* AgreeManager::getInstance() {
    if (!m_Instance) m_Instance = new AgreeManager();
    return m_Instance;
}

void AgreeManager::closeInstance() {
    if (m_Instance) {
        m_Instance->release();
        m_Instance = nullptr;
    }
}

bool AgreeManager::is_AgreeSceneView() {
    return false;
}
