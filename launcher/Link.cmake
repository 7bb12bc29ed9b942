target_link_libraries(robot-game PRIVATE
  Engine::loop Engine::async Engine::data Engine::di Engine::input Engine::kits Engine::physics Engine::navigation Engine::animation Engine::tween Engine::ui
  game_foundation game_services)
